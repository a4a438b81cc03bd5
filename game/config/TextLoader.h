#pragma once
// TextLoader: how the configuration reads its text resources. The game passes the engine's
// resource loader; tools and tests read a content folder on disk.
//
// A resource path names a resource without its extension ("Data/Creatures"). The loader answers
// the whole text, or nothing when the resource does not exist.
#include <functional>
#include <optional>
#include <string>

using TextLoader = std::function<std::optional<std::string>(const std::string& resourcePath)>;

// A loader over a content folder: "Data/Creatures" is <dir>/Data/Creatures.json (then .tsv, .txt
// and the bare name are tried, for the other text resources). Paths that are absolute or climb
// out of the folder ("..") are not found.
TextLoader FolderTextLoader(std::string dir);
