#pragma once
// A content folder copied into a fresh temporary directory for one test, so that a test can break
// a table and load it like the game does. Removed when the object goes away.
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

class ConfigTestFolder {
 public:
  explicit ConfigTestFolder(const std::filesystem::path& source) {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("me-config-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    for (const char* sub : {"Data", "Localizations", "Scenes"}) {
      if (std::filesystem::exists(source / sub)) {
        std::filesystem::copy(source / sub, dir_ / sub, std::filesystem::copy_options::recursive);
      }
    }
  }
  ~ConfigTestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ConfigTestFolder(const ConfigTestFolder&) = delete;
  ConfigTestFolder& operator=(const ConfigTestFolder&) = delete;

  std::string Dir() const { return dir_.string(); }
  std::filesystem::path File(const std::string& resource) const {
    return dir_ / (resource + ".json");
  }

  nlohmann::json Read(const std::string& resource) const {
    std::ifstream in(File(resource));
    return nlohmann::json::parse(in);
  }
  void Write(const std::string& resource, const nlohmann::json& doc) const {
    WriteText(resource, doc.dump(2));
  }
  void WriteText(const std::string& resource, const std::string& text) const {
    std::ofstream out(File(resource), std::ios::binary | std::ios::trunc);
    out << text;
  }
  void Remove(const std::string& resource) const { std::filesystem::remove(File(resource)); }

  // Sets (or, with a discarded value, removes) the value at a JSON pointer ("/creatures/0/id").
  void Set(const std::string& resource, const std::string& pointer, const nlohmann::json& value) {
    nlohmann::json doc = Read(resource);
    doc[nlohmann::json::json_pointer(pointer)] = value;
    Write(resource, doc);
  }
  void Erase(const std::string& resource, const std::string& pointer) {
    nlohmann::json doc = Read(resource);
    nlohmann::json::json_pointer p(pointer);
    doc[p.parent_pointer()].erase(p.back());
    Write(resource, doc);
  }

 private:
  std::filesystem::path dir_;
};

inline std::filesystem::path MinimalContentDir() {
  return std::filesystem::path(ME_TEST_DATA_DIR) / "config" / "minimal";
}
