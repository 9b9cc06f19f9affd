/*
 * Stands in for the disk by registering an in-memory file store as the Files service while a test
 * runs. Code under test reaches it through engine::Services, and the test reaches the same map
 * through the installer's arrow operator, so both see a change at once. Nothing outlives the
 * installer.
 */
#pragma once
// A Files double for the storage tests: whole files kept in a map by path,
// under a made-up data folder.
#include <map>
#include <optional>
#include <string>

#include "engine/services/Files.h"
#include "engine/services/Services.h"

namespace storage_test {

class MapFiles : public engine::Files {
public:
    std::map<std::string, std::string> files;

    std::string DataPath() const override { return "/home/p/.local/share/crossbar/files"; }
    std::string AssetsPath() const override { return "/assets"; }
    bool Exists(const std::string& path) const override { return files.count(path) != 0; }
    std::optional<std::string> Read(const std::string& path,
                                    std::size_t limit = engine::kDefaultReadLimit,
                                    engine::ReadFault* fault = nullptr) const override {
        auto found = files.find(path);
        // Missing is decided first because an end iterator has no size to look at. The limit is
        // inclusive: with 4096, a file of 4096 bytes is read and one of 4097 is TooLarge.
        engine::ReadFault why = found == files.end()           ? engine::ReadFault::Missing
                                : found->second.size() > limit ? engine::ReadFault::TooLarge
                                                               : engine::ReadFault::None;
        // Set on success too, so a caller reusing its variable sees no stale fault.
        if (fault) *fault = why;
        if (why != engine::ReadFault::None) return std::nullopt;
        return found->second;
    }
    bool Write(const std::string& path, const std::string& bytes) override {
        files[path] = bytes;
        return true;
    }
    void Delete(const std::string& path) override { files.erase(path); }
    std::optional<std::string> SetAside(const std::string& path) override {
        auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        std::string aside = path + ".corrupt-1";
        // Takes the lowest free number, so an earlier copy is not overwritten: with .corrupt-1
        // present the file becomes .corrupt-2.
        for (int n = 2; files.count(aside); ++n)
            aside = path + ".corrupt-" + std::to_string(n);
        // Inserting into a std::map leaves iterators valid, so `found` may still be used here.
        files[aside] = std::move(found->second);
        files.erase(path);
        return aside;
    }
};

// Installs a fresh MapFiles for the length of a test.
class InstalledFiles {
public:
    InstalledFiles() { engine::Services::Install(&files_); }
    // Runs before files_ is destroyed, so the service does not keep a pointer to a dead map.
    ~InstalledFiles() { engine::Services::Install(static_cast<engine::Files*>(nullptr)); }
    // The registered pointer refers to this object's own files_, which a copy would not share.
    InstalledFiles(const InstalledFiles&) = delete;
    InstalledFiles& operator=(const InstalledFiles&) = delete;
    MapFiles& operator*() { return files_; }
    MapFiles* operator->() { return &files_; }

private:
    MapFiles files_;
};

}  // namespace storage_test
