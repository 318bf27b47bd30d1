#pragma once

// For the tests: a fresh folder of their own, removed with all it holds at the end, and the
// files in it written and read byte for byte.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

/// The bytes of the file at `path`, or "<missing>" when it cannot be read.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

/// Writes `bytes` to the file at `path`; the test stops when it cannot.
inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
}

class TTemporaryFolder {
public:
    /// Makes a new folder in the system's folder for temporary files; the test stops when it
    /// cannot.
    TTemporaryFolder() {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path path =
                base / ("ovlpack-test-" + std::to_string(random()) + std::to_string(random()));
            if (std::filesystem::create_directory(path, error))
                path_ = path;
        }
        if (path_.empty()) {
            std::fprintf(stderr, "cannot make a temporary folder in %s: %s\n",
                         base.string().c_str(), error.message().c_str());
            std::abort();
        }
    }
    /// Removes the folder, whatever the test left in it, folders it locked included.
    ~TTemporaryFolder() {
        std::error_code ignored;
        using std::filesystem::perms;
        std::filesystem::permissions(path_, perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        for (auto entry = std::filesystem::recursive_directory_iterator(path_, ignored);
             entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
            if (entry->is_directory(ignored) && !entry->is_symlink(ignored))
                std::filesystem::permissions(entry->path(), perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(path_, ignored);
    }
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;

    /// The folder's path.
    std::string Path() const { return path_.string(); }

    /// The path of `name` in the folder (`name` itself where it is absolute).
    std::string FilePath(std::string_view name) const { return (path_ / name).string(); }

    /// Writes `bytes` to the file `name` in the folder, replacing what it held; its path. The
    /// test stops when it cannot.
    std::string Write(std::string_view name, std::string_view bytes) const {
        std::string path = FilePath(name);
        WriteBytes(path, bytes);
        return path;
    }

    /// The bytes of the file `name` in the folder, or "<missing>" when it cannot be read.
    std::string Read(std::string_view name) const { return ReadBytes(FilePath(name)); }

    /// Whether `name` is in the folder, of any kind.
    bool Holds(std::string_view name) const {
        std::error_code ignored;
        return std::filesystem::exists(std::filesystem::symlink_status(path_ / name, ignored));
    }

    /// The names in the folder, hidden ones included, sorted bytewise.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};
