/*
 * Tests the include rules in two ways: on small made-up module graphs and on the real source tree.
 * The made-up part parses fixed text into a ModuleGraph, then checks ownership, cycles, parse
 * errors, include resolution and a table of single-file cases that go straight to checkIncludes.
 * The SourceTreeTest part reads the graph file named by BW_MODULE_GRAPH and scans BW_SOURCE_DIR
 * once, then shares the result between its tests. There the graph must be sound before the include
 * report means much, since ownership and layering are both read from it.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/engine/modules/include_rules.h"

namespace bw::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Three layers and a game on top, with the test programs of one of them.
constexpr std::string_view kLayers =
    "bw_base engine/platform/base flat\n"
    "bw_time engine/time flat bw_base\n"
    "bw_render engine/render flat bw_time\n"
    "bw_game game tree bw_render\n"
    "bw_support tests/support flat\n"
    "time_tests tests/engine/time tree bw_time bw_support\n"
    "render_tests tests/engine/render tree bw_render bw_support\n"
    "bench_time bench/bench_time.cpp file bw_time\n";

// A parse error here is recorded as a failure of whichever test called this, and the graph is
// still returned.
ModuleGraph layers() {
    std::vector<std::string> errors;
    ModuleGraph graph = ModuleGraph::parse(kLayers, errors);
    EXPECT_THAT(errors, IsEmpty());
    return graph;
}

TEST(IncludeRulesTest, TheLayersFixtureIsOneWayAndOwnsItsFolders) {
    const ModuleGraph graph = layers();
    EXPECT_THAT(graph.cycle(), IsEmpty());
    EXPECT_EQ(graph.ownerOf("engine/time/tween.h")->name, "bw_time");
    EXPECT_EQ(graph.ownerOf("engine/time/internal/tween_core.h")->name, "bw_time");
    EXPECT_EQ(graph.ownerOf("engine/platform/base/log.h")->name, "bw_base");
    // A tree module reaches any depth, while the bench entry matches one exact path.
    EXPECT_EQ(graph.ownerOf("game/core/deep/x.cpp")->name, "bw_game");
    EXPECT_EQ(graph.ownerOf("bench/bench_time.cpp")->name, "bench_time");
    // A flat module holds its own folder and its internals, not its other subfolders.
    EXPECT_EQ(graph.ownerOf("engine/time/extra/x.h"), nullptr);
    EXPECT_EQ(graph.ownerOf("engine/platform/x.h"), nullptr);
    EXPECT_EQ(graph.ownerOf("bench/bench_other.cpp"), nullptr);
}

struct IncludeCase {
    const char* name;
    const char* file;
    // Paths as scanSource would have resolved them; no file has to exist, as ownership is worked
    // out from the path text alone.
    std::vector<std::string> includes;
    std::vector<std::string> systemIncludes;
    const char* problem;  // what the one report says; null when the file keeps the rules
};

class IncludeCaseTest : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeCaseTest, IsReportedOnlyWhenItBreaksARule) {
    const IncludeCase& c = GetParam();
    const std::vector<std::string> problems =
        checkIncludes(layers(), {{c.file, c.includes, c.systemIncludes}});
    if (!c.problem) {
        EXPECT_THAT(problems, IsEmpty());
    } else {
        // ElementsAre with one matcher demands exactly one report, so a failing case must break a
        // single rule a single time.
        EXPECT_THAT(problems, ElementsAre(HasSubstr(c.problem)));
    }
}

// A new case needs paths that kLayers owns, unless the missing owner is the point.
// HelperOfAnotherTestProgram shows the exemption for the test tree: time_tests does not stand on
// render_tests, yet may include its fixture.
const IncludeCase kIncludeCases[] = {
    {"OwnHeader", "engine/time/tween.cpp", {"engine/time/tween.h"}, {}, nullptr},
    {"LowerModule", "engine/time/tween.cpp", {"engine/platform/base/log.h"}, {}, nullptr},
    {"LowerThroughAnother", "game/core/a.cpp", {"engine/platform/base/log.h"}, {}, nullptr},
    {"HigherModule",
     "engine/time/tween.h",
     {"engine/render/mesh.h"},
     {},
     "engine/time/tween.h includes engine/render/mesh.h: bw_time does not stand on bw_render"},
    {"EngineIntoGame",
     "engine/render/mesh.cpp",
     {"game/core/a.h"},
     {},
     "does not stand on bw_game"},
    {"OwnInternalFromSource",
     "engine/time/tween.cpp",
     {"engine/time/internal/core.h"},
     {},
     nullptr},
    {"InternalFromInternal",
     "engine/time/internal/core.h",
     {"engine/time/internal/watch.h"},
     {},
     nullptr},
    {"OwnInternalFromPublicHeader",
     "engine/time/tween.h",
     {"engine/time/internal/core.h"},
     {},
     "a public header shows an internal one of bw_time"},
    {"InternalFromGame",
     "game/core/a.cpp",
     {"engine/time/internal/core.h"},
     {},
     "game/core/a.cpp includes engine/time/internal/core.h: an internal header of bw_time"},
    {"InternalFromAModuleAbove",
     "engine/render/mesh.cpp",
     {"engine/time/internal/core.h"},
     {},
     "an internal header of bw_time"},
    {"InternalFromItsOwnTests",
     "tests/engine/time/tween_test.cpp",
     {"engine/time/internal/core.h"},
     {},
     nullptr},
    {"InternalFromAnotherModulesTests",
     "tests/engine/render/mesh_test.cpp",
     {"engine/time/internal/core.h"},
     {},
     "an internal header of bw_time"},
    {"TestsAboveTheirModule",
     "tests/engine/time/tween_test.cpp",
     {"engine/render/mesh.h"},
     {},
     "time_tests does not stand on bw_render"},
    {"HelperOfAnotherTestProgram",
     "tests/engine/time/tween_test.cpp",
     {"tests/engine/render/render_fixture.h", "tests/support/png_image.h"},
     {},
     nullptr},
    {"GameIntoTests", "game/core/a.cpp", {"tests/support/png_image.h"}, {}, "does not stand on"},
    {"FileOfNoModule",
     "engine/audio/clip.cpp",
     {},
     {},
     "engine/audio/clip.cpp belongs to no module"},
    {"HeaderOfNoModule", "engine/time/tween.cpp", {"engine/audio/clip.h"}, {}, "to no module"},
    {"LibraryInASource", "engine/render/gl.cpp", {}, {"epoxy/gl.h"}, nullptr},
    {"LibraryInAnInternalHeader", "engine/render/internal/gl.h", {}, {"epoxy/gl.h"}, nullptr},
    {"LibraryInAPublicHeader",
     "engine/render/mesh.h",
     {},
     {"btBulletDynamicsCommon.h"},
     "engine/render/mesh.h includes <btBulletDynamicsCommon.h>"},
    {"LibraryInGame", "game/core/a.cpp", {}, {"SDL.h"}, "includes <SDL.h>"},
    {"StandardLibraryInGame", "game/core/a.cpp", {}, {"vector", "glm/glm.hpp"}, nullptr},
};

// GoogleTest builds test names from these strings, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, IncludeCaseTest, ::testing::ValuesIn(kIncludeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IncludeRulesTest, FindsACycleAndReadsOnlyWellFormedLines) {
    std::vector<std::string> errors;
    const ModuleGraph looped = ModuleGraph::parse(
        "a engine/a flat b\nb engine/b flat c\nc engine/c flat b\nd engine/d flat a\n", errors);
    // No errors, although a names b and b names c before those lines are read: dependencies are
    // looked up after the last line.
    EXPECT_THAT(errors, IsEmpty());
    // The search enters at a, which leads into the loop but is not part of it, so a is cut from
    // the answer. It stops at the first cycle and does not get as far as d.
    EXPECT_THAT(looped.cycle(), ElementsAre("b", "c", "b"));

    ModuleGraph::parse(
        "a engine/a flat\na engine/b flat\nb engine/b sideways\nc\nd engine/d flat x\n", errors);
    // The reports follow line order, except that unknown dependencies come last, after the whole
    // text is read. The vector is still empty from the first parse, so these four are the full
    // list.
    EXPECT_THAT(errors, ElementsAre(HasSubstr("a is recorded twice"),
                                    HasSubstr("b has the unknown scope \"sideways\""),
                                    HasSubstr("cannot read the module line \"c\""),
                                    HasSubstr("d stands on x, which is not recorded")));
}

TEST(IncludeRulesTest, ResolvesQuotedIncludesAsTheCompilerDoes) {
    const std::set<std::string> files = {"tests/game/core/game_test.h",
                                         "tests/engine/anim/anim_fixture.h", "game/core/game.h"};
    const auto exists = [&](const std::string& path) { return files.count(path) > 0; };
    // The three headers in the set cover the lookup order: beside the including file, under
    // tests/, then from the root. The last line names a path missing from the set and is still
    // recorded, with its ".." folded away.
    const SourceFile scanned = scanSource("tests/engine/anim/a_test.cpp",
                                          "#include <vector>\n"
                                          "  #  include \"anim_fixture.h\"\n"
                                          "#include \"game/core/game_test.h\"\n"
                                          "#include \"game/core/game.h\"\n"
                                          "// #include \"engine/render/mesh.h\" in a comment\n"
                                          "#include \"engine/anim/../time/time.h\"\n",
                                          exists);
    EXPECT_THAT(scanned.systemIncludes, ElementsAre("vector"));
    EXPECT_THAT(scanned.includes,
                ElementsAre("tests/engine/anim/anim_fixture.h", "tests/game/core/game_test.h",
                            "game/core/game.h", "engine/time/time.h"));
}

// The real tree against the graph CMake wrote for this build.
class SourceTreeTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test but calls this once before the first,
    // so the tree is scanned a single time and kept in static members, which the tests only read.
    static void SetUpTestSuite() {
        std::ifstream in(BW_MODULE_GRAPH);
        std::ostringstream text;
        text << in.rdbuf();
        graph_ = ModuleGraph::parse(text.str(), graphErrors_);
        files_ = scanTree(BW_SOURCE_DIR);
    }

    static inline ModuleGraph graph_;
    static inline std::vector<std::string> graphErrors_;
    static inline std::vector<SourceFile> files_;
};

TEST_F(SourceTreeTest, TheGraphIsReadableOneWayAndEveryModuleHoldsFiles) {
    EXPECT_THAT(graphErrors_, IsEmpty()) << BW_MODULE_GRAPH;
    EXPECT_THAT(graph_.cycle(), IsEmpty());
    // A missing or empty graph file parses to no entries, no errors and no cycle, and the loop
    // below would then have nothing to check. Looking for one known module catches that and ends
    // the test.
    ASSERT_NE(graph_.find("bw_platform_base"), nullptr) << BW_MODULE_GRAPH;
    // A folder recorded wrongly would own nothing, and its files would go unchecked.
    for (const ModuleEntry& entry : graph_.entries()) {
        const bool holdsFiles = std::any_of(files_.begin(), files_.end(), [&](const SourceFile& f) {
            // Comparing addresses works because ownerOf returns a pointer into the same vector
            // that entries() exposes; a copy of the entry would not match.
            return graph_.ownerOf(f.path) == &entry;
        });
        EXPECT_TRUE(holdsFiles) << entry.name << " holds no file under " << entry.folder;
    }
}

TEST_F(SourceTreeTest, NoFileIncludesAboveItsLayerOrIntoAnotherModulesInternals) {
    const std::vector<std::string> problems = checkIncludes(graph_, files_);
    std::string report;
    for (const std::string& problem : problems) report += "\n  " + problem;
    EXPECT_THAT(problems, IsEmpty()) << "include rules broken:" << report;
}

}  // namespace
}  // namespace bw::test
