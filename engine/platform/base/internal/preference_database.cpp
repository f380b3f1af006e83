/*
 * Keeps preferences in one SQLite table, read whole on opening and written back in transactions.
 * open() checks the path, then attemptOpen() locks and checks the database, loads the rows and
 * prepares the statements. The Outcome decides whether open() returns a database, moves a damaged
 * file aside and tries once more, or returns null so that preferences stay in memory. A file that
 * cannot be written goes through readCopy() instead. Afterwards save() drives the three prepared
 * statements, which the object owns together with the connection.
 */
#include "engine/platform/base/internal/preference_database.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/platform/base/file_io.h"
#include "engine/platform/base/log.h"
#include "engine/platform/base/move_aside.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// sqlite3_close_v2 accepts null, and puts off the real close while statements are still alive.
struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Exclusive locking keeps other processes out for as long as we are open, and lets WAL run
// without a shared-memory file. In WAL mode NORMAL syncs only at checkpoints: a commit has reached
// the operating system when it returns, so a killed process loses nothing it committed (only a
// power cut can take back the last commits), and a commit costs no disk sync.
constexpr const char* kSetup =
    "PRAGMA locking_mode=EXCLUSIVE;"
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;";
// The value column has no declared type, so SQLite keeps the storage class that was bound: the
// string "12" stays text. decode() depends on this when it compares storage with the named type.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs"
    " (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";

// Running a statement costs about as much as the row it stores, so rows are stored in batches:
// this halves the time of a large flush.
constexpr size_t kBatchRows = 50;

// Indexed like PreferenceValue's alternatives.
constexpr std::array<std::string_view, 3> kTypeNames = {"int", "float", "string"};

// The "-wal" file can hold commits that are not in the main file yet, so it has to go along
// whenever the database is copied or moved.
constexpr std::array<std::string_view, 2> kCompanionFiles = {"-wal", "-shm"};

// Damaged is the outcome that makes open() replace the file, so an error that may pass must not be
// classed as Damaged.
enum class Outcome { Ready, Damaged, Locked, Unusable };

// The handles are set only with Ready; otherwise they are null and `reason` says why. `db` stands
// before the statements so that it is destroyed after them.
struct Attempt {
    Outcome outcome;
    std::string reason;
    DatabaseHandle db;
    Statement upsertOne;
    Statement upsertBatch;
    Statement erase;
};

// Extended result codes carry the primary code in their low byte: SQLITE_BUSY_RECOVERY is 261, and
// 261 & 0xff is 5, SQLITE_BUSY.
Outcome classify(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Outcome::Locked;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Outcome::Damaged;
        default:
            return Outcome::Unusable;
    }
}

// The connection must still be open here, and no other call may have replaced its message. When
// SQLite could not even allocate a connection, the text comes from the code alone.
Attempt failed(const DatabaseHandle& db, int code) {
    return {classify(code), db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code)};
}

// The view points into SQLite's memory and ends with the next step or the finalizing of the
// statement, so callers copy what they keep. NULL gives an empty view.
std::string_view columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (!text) return {};
    return {text, size_t(sqlite3_column_bytes(row, column))};
}

// False when the row does not hold a value of the type it names.
bool decode(std::string_view type, sqlite3_stmt* row, int column, PreferenceValue& value) {
    // Asked before the value is read, because the reported type is undefined once an accessor has
    // converted the column.
    const int storage = sqlite3_column_type(row, column);
    if (type == kTypeNames[0] && storage == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(row, column);
        // An integer outside 32 bits is refused, not wrapped: 3000000000 would otherwise turn
        // negative.
        if (number < std::numeric_limits<int32_t>::min() ||
            number > std::numeric_limits<int32_t>::max())
            return false;
        value = int32_t(number);
        return true;
    }
    if (type == kTypeNames[1]) {
        switch (storage) {
            case SQLITE_NULL:  // how SQLite stores a NaN
                value = std::numeric_limits<float>::quiet_NaN();
                return true;
            case SQLITE_FLOAT:
            // Whole numbers count as floats too, so a stored 2 reads as 2.0.
            case SQLITE_INTEGER:
                value = float(sqlite3_column_double(row, column));
                return true;
            default:
                return false;
        }
    }
    if (type == kTypeNames[2] && storage == SQLITE_TEXT) {
        value = std::string(columnText(row, column));
        return true;
    }
    return false;
}

// SQLite numbers plain question marks from 1, left to right, and bindRow() counts on that: three
// rows give parameters 1 to 9.
std::string upsertSql(size_t rows) {
    std::string sql = "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)";
    for (size_t row = 1; row < rows; ++row) sql += ", (?, ?, ?)";
    return sql;
}

// The PERSISTENT flag tells SQLite that the statement will be kept and reused. On failure `raw`
// stays null, which leaves `statement` empty.
int prepare(sqlite3* db, const std::string& sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int code =
        sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return code;
}

// The first problem SQLite's full consistency check finds; empty when the file is sound. The
// quick check misses rows out of key order, after which a saved key reads back its old value.
int integrityCheck(sqlite3* db, std::string& problem) {
    Statement check;
    if (const int code = prepare(db, "PRAGMA integrity_check(1)", check); code != SQLITE_OK)
        return code;
    const int code = sqlite3_step(check.get());
    // Even SQLITE_DONE is passed up as a failure here, since a check without a verdict proves
    // nothing.
    if (code != SQLITE_ROW) return code;
    const std::string_view verdict = columnText(check.get(), 0);
    // The return code tells only whether the check could run; damage it finds is reported here,
    // with SQLITE_OK. The text is copied because the view dies with `check`.
    if (verdict != "ok") problem = verdict;
    return SQLITE_OK;
}

// A row that decode() refuses is skipped with a warning and stays in the table, so one bad value
// does not cost the others. The loop also ends on errors, which is why only SQLITE_DONE counts as
// having read everything.
int loadAll(sqlite3* db, const fs::path& file, StoredPreferences& loaded) {
    Statement select;
    if (const int code = prepare(db, kSelectAll, select); code != SQLITE_OK) return code;
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        const std::string_view key = columnText(select.get(), 0);
        PreferenceValue value;
        if (decode(columnText(select.get(), 1), select.get(), 2, value))
            loaded.emplace_back(key, std::move(value));
        else
            Log::warning("preferences: ignoring unreadable value of \"" + std::string(key) +
                         "\" in " + file.string());
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

Attempt attemptOpen(const fs::path& file, std::chrono::milliseconds busyTimeout,
                    StoredPreferences& loaded) {
    // open() may call this twice with the same vector, which must hold rows of the latest attempt
    // alone.
    loaded.clear();
    sqlite3* raw = nullptr;
    // NOFOLLOW makes SQLite itself refuse a symbolic link. NOMUTEX leaves out the lock around the
    // connection, so one thread at a time may use it and its statements.
    const int opened = sqlite3_open_v2(
        file.c_str(), &raw,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
        nullptr);
    // Owned before the result is looked at, because SQLite usually hands out a connection on
    // failure too, and it must be closed.
    DatabaseHandle db(raw);
    if (opened != SQLITE_OK) return failed(db, opened);
    sqlite3_busy_timeout(db.get(), int(busyTimeout.count()));

    if (const int code = sqlite3_exec(db.get(), kSetup, nullptr, nullptr, nullptr);
        code != SQLITE_OK)
        return failed(db, code);
    // SQLite quietly falls back to reading when it cannot open a file for writing. Without this
    // test the first sign would be a failing save.
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        return {Outcome::Unusable, "the file is read-only"};
    std::string problem;
    if (const int code = integrityCheck(db.get(), problem); code != SQLITE_OK)
        return failed(db, code);
    // Returning before loadAll() keeps the rows of a damaged file out of `loaded`.
    if (!problem.empty()) return {Outcome::Damaged, problem};

    Attempt ready{Outcome::Ready};
    // Each step runs only if those before it succeeded, so `code` keeps the first failure. The
    // table comes first because loading and preparing need it to exist, which it does not in a new
    // file.
    int code = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = loadAll(db.get(), file, loaded);
    if (code == SQLITE_OK) code = prepare(db.get(), upsertSql(1), ready.upsertOne);
    if (code == SQLITE_OK) code = prepare(db.get(), upsertSql(kBatchRows), ready.upsertBatch);
    if (code == SQLITE_OK) code = prepare(db.get(), kErase, ready.erase);
    if (code != SQLITE_OK) {
        // A step after loadAll() may have failed, and a failed attempt must not leave rows behind.
        loaded.clear();
        return failed(db, code);
    }
    // Moved last, since failed() above still needs the connection for its message.
    ready.db = std::move(db);
    return ready;
}

// SQLite cannot read a WAL store without writing beside it, which a read-only folder does not
// allow, so the store and its log are read from a private copy (its own recovery then replays
// the commits of a run that was killed).
Attempt readCopy(const fs::path& file, std::chrono::milliseconds busyTimeout,
                 StoredPreferences& loaded) {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "bw-prefs-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in `pattern`, so `folder` can be taken from it
    // only afterwards.
    if (error || !::mkdtemp(pattern.data()))
        return {Outcome::Unusable, "no temporary folder to read a copy in"};
    const fs::path folder = pattern;
    const fs::path copy = folder / file.filename();
    std::string reason;
    Outcome outcome = Outcome::Unusable;
    fs::copy_file(file, copy, error);
    for (std::string_view suffix : kCompanionFiles) {
        fs::path companion = file;
        companion += suffix;
        // A separate code, so that an absent companion does not pass for a failed copy. Once a
        // copy has failed, the loop skips the rest and `error` keeps its first cause.
        std::error_code missing;
        if (error || !fs::is_regular_file(fs::symlink_status(companion, missing))) continue;
        // SQLite finds the log by name: a copy called "p.db" needs its log at "p.db-wal".
        fs::path companionCopy = copy;
        companionCopy += suffix;
        fs::copy_file(companion, companionCopy, error);
    }
    // The copies keep the originals' permissions, which may not let even us write.
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (!error)
            fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, error);
    if (error) {
        reason = "cannot copy it to read: " + error.message();
    } else {
        // The connection closes at the end of this block, before the folder is removed. Just the
        // outcome and reason go back, so even a Ready result has null handles; the values are in
        // `loaded`.
        const Attempt attempt = attemptOpen(copy, busyTimeout, loaded);
        outcome = attempt.outcome;
        reason = attempt.reason;
    }
    fs::remove_all(folder, error);
    return {outcome, reason};
}

// SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the text must stay alive and
// unchanged until the statement has run.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_STATIC);
}

// Binds the row'th (key, type, value) of a statement.
void bindRow(sqlite3_stmt* statement, int row, const PreferenceRow& stored) {
    // Parameters count from 1, three to a row: row 2 fills 7, 8 and 9.
    const int first = 3 * row + 1;
    bindText(statement, first, stored.key);
    bindText(statement, first + 1, kTypeNames[stored.value->index()]);
    if (const auto* number = std::get_if<int32_t>(stored.value))
        sqlite3_bind_int(statement, first + 2, *number);
    else if (const auto* real = std::get_if<float>(stored.value))
        sqlite3_bind_double(statement, first + 2, *real);
    else
        bindText(statement, first + 2, std::get<std::string>(*stored.value));
}

// The reset follows failures as well, because SQLite refuses new bindings on a statement that is
// still in progress. None of these statements returns rows, so SQLITE_DONE is the one success.
bool run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    return code == SQLITE_DONE;
}

}  // namespace

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::open(const fs::path& file,
                                                             std::chrono::milliseconds busyTimeout,
                                                             StoredPreferences& loaded,
                                                             PreferenceStore::Storage& storage) {
    using Storage = PreferenceStore::Storage;
    const auto inMemory = [&](Storage why, const std::string& line) {
        Log::error("preferences: " + line + "; keeping preferences in memory for this run");
        storage = why;
        return nullptr;
    };
    // SQLite would follow a link and wait on a FIFO. The check's descriptor is closed before
    // SQLite opens the file: closing any descriptor of a file drops every lock this process holds
    // on it.
    bool missing = false;
    {
        // A missing file is no obstacle, since SQLite creates it; anything else that cannot be
        // opened as a regular file ends here.
        const OpenedFile existing = openRegularFile(file, O_RDONLY, Links::Refuse);
        missing = existing.missing;
        if (!missing && !existing.fd.valid())
            return inMemory(Storage::Unusable, "cannot use " + file.string() + " (" +
                                                   existing.failure +
                                                   "), the file is left untouched");
    }

    // A read-only folder counts even if the file itself can be written, because the log has to be
    // created beside it.
    if (cannotWrite(file.parent_path()) || (!missing && cannotWrite(file))) {
        loaded.clear();
        if (missing)
            return inMemory(Storage::Unusable, "the folder of " + file.string() + " is read-only");
        const Attempt read = readCopy(file, busyTimeout, loaded);
        // Damage found in the copy ends here too: a read-only original is not moved aside.
        if (read.outcome != Outcome::Ready)
            return inMemory(Storage::Unusable, file.string() +
                                                   " is read-only and cannot be read (" +
                                                   read.reason + "), the file is left untouched");
        Log::warning(
            "preferences: " + file.string() +
            " is read-only: saved preferences are read, changes of this run are not saved");
        storage = Storage::ReadOnlyFile;
        return nullptr;
    }

    Attempt attempt = attemptOpen(file, busyTimeout, loaded);
    // Provisional: inMemory() overwrites it if the attempt turns out to have failed.
    storage = Storage::File;
    if (attempt.outcome == Outcome::Damaged) {
        // The failed attempt closed its connection on return, so this code no longer has the file
        // open when it is renamed.
        const std::optional<fs::path> keptAs = moveAside(file, kCompanionFiles);
        if (!keptAs)
            return inMemory(Storage::Unusable, file.string() + " is damaged (" + attempt.reason +
                                                   ") and cannot be moved aside");
        Log::error("preferences: " + file.string() + " is damaged (" + attempt.reason +
                   "); moved aside to " + keptAs->string() + ", starting with fresh preferences");
        // One retry only: if the fresh file is reported damaged too, the switch below treats it as
        // unusable.
        attempt = attemptOpen(file, busyTimeout, loaded);
        storage = Storage::FreshFile;
    }
    switch (attempt.outcome) {
        case Outcome::Ready:
            // release() passes the four raw pointers to the new object, whose destructor frees
            // them. The private constructor rules out make_unique.
            return std::unique_ptr<PreferenceDatabase>(
                new PreferenceDatabase(file, attempt.db.release(), attempt.upsertOne.release(),
                                       attempt.upsertBatch.release(), attempt.erase.release()));
        case Outcome::Locked:
            return inMemory(Storage::Locked, file.string() + " is locked by another process (" +
                                                 attempt.reason + "), the file is left untouched");
        case Outcome::Damaged:
        case Outcome::Unusable:
            break;
    }
    return inMemory(Storage::Unusable, "cannot use " + file.string() + " (" + attempt.reason + ")");
}

PreferenceDatabase::PreferenceDatabase(fs::path file, sqlite3* db, sqlite3_stmt* upsertOne,
                                       sqlite3_stmt* upsertBatch, sqlite3_stmt* erase)
    : file_(std::move(file)),
      db_(db),
      upsertOne_(upsertOne),
      upsertBatch_(upsertBatch),
      erase_(erase) {}

// Statements go before their connection, so that the close takes effect at once.
PreferenceDatabase::~PreferenceDatabase() {
    sqlite3_finalize(upsertOne_);
    sqlite3_finalize(upsertBatch_);
    sqlite3_finalize(erase_);
    sqlite3_close_v2(db_);
}

bool PreferenceDatabase::save(std::span<const PreferenceRow> stored,
                              std::span<const std::string> erased) {
    if (saveAll(stored, erased)) {
        if (failing_) Log::info("preferences: saving to " + file_.string() + " works again");
        failing_ = false;
        return true;
    }
    // Copied first, because the ROLLBACK would replace the connection's message.
    const std::string reason = sqlite3_errmsg(db_);
    // Autocommit is off while a transaction is open. It is already on if BEGIN failed or SQLite
    // rolled back by itself. A transaction left open would make the next save's BEGIN fail.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Logged once per run of failures: the engine retries every frame.
    if (!failing_)
        Log::error("preferences: cannot save to " + file_.string() + " (" + reason +
                   "); the changes are kept and saving is retried");
    failing_ = true;
    return false;
}

// Returns at the first failure with the transaction possibly still open; save() rolls it back.
// Erasing comes first, so a key in both lists ends up stored.
bool PreferenceDatabase::saveAll(std::span<const PreferenceRow> stored,
                                 std::span<const std::string> erased) {
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    for (const std::string& key : erased) {
        bindText(erase_, 1, key);
        if (!run(erase_)) return false;
    }
    while (!stored.empty()) {
        // Full batches go first and the rest row by row: 120 rows take two batches of 50 and 20
        // single statements.
        const size_t rows = stored.size() >= kBatchRows ? kBatchRows : 1;
        sqlite3_stmt* statement = rows == kBatchRows ? upsertBatch_ : upsertOne_;
        for (size_t row = 0; row < rows; ++row) bindRow(statement, int(row), stored[row]);
        if (!run(statement)) return false;
        stored = stored.subspan(rows);
    }
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace bw
