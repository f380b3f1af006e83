#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace bw {

class SceneObject;
class Transform;
class Content;

// Where a problem in content was found: the file and the JSON pointer inside it.
struct LoadError {
    std::string file;
    std::string jsonPath;
    std::string message;
    std::string text() const { return file + ": " + jsonPath + ": " + message; }
};

// State of one load: the file being read, the JSON path of the value being read, the errors met,
// and references by path that are resolved once every object of the file exists.
class LoadContext {
public:
    LoadContext(const Content* content, std::string file)
        : content_(content), file_(std::move(file)) {}

    const Content* content() const { return content_; }
    const std::string& file() const { return file_; }
    std::string jsonPath() const;
    void push(const std::string& key) { path_.push_back(key); }
    void push(size_t index) { path_.push_back(std::to_string(index)); }
    void pop() { path_.pop_back(); }

    void fail(const std::string& message);
    // A value the load leaves out, keeping the field's own, without failing the load: logged as
    // a warning naming the file and the field.
    void skip(const std::string& message) const;
    // Fails each of the named fields that holds less than 0, at the field's own path.
    void requireNotNegative(std::span<const std::pair<const char*, float>> fields);
    // Data files written by other versions may hold fields this build does not know.
    void setSkipUnknownFields(bool skip) { skipUnknownFields_ = skip; }
    bool skipUnknownFields() const { return skipUnknownFields_; }
    bool failed() const { return !errors_.empty(); }
    const std::vector<LoadError>& errors() const { return errors_; }

    // Objects that paths are resolved against ("/Root/Child"); set by the loader.
    void setPathRoots(std::vector<Transform*> roots) { roots_ = std::move(roots); }
    SceneObject* resolvePath(const std::string& path) const;

    using Resolver = std::function<void(LoadContext&)>;
    // Runs `resolve` after the whole file is built, with the JSON path of the reference restored.
    void defer(Resolver resolve);
    void resolveDeferred();

private:
    struct Deferred {
        std::vector<std::string> path;
        Resolver resolve;
    };
    const Content* content_;
    std::string file_;
    std::vector<std::string> path_;
    std::vector<LoadError> errors_;
    std::vector<Transform*> roots_;
    std::vector<Deferred> deferred_;
    bool skipUnknownFields_ = false;
};

// Pushes a JSON path element for the lifetime of the scope.
class JsonPathScope {
public:
    template <class Key>
    JsonPathScope(LoadContext& ctx, const Key& key) : ctx_(ctx) {
        ctx_.push(key);
    }
    ~JsonPathScope() { ctx_.pop(); }
    JsonPathScope(const JsonPathScope&) = delete;
    JsonPathScope& operator=(const JsonPathScope&) = delete;

private:
    LoadContext& ctx_;
};

}  // namespace bw
