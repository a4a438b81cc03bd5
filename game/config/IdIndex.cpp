/*
 * Reports a repeated key at the later record's field and mentions the first record's position,
 * always by throwing, so the index build stops there.
 */
#include "game/config/IdIndex.h"

#include "game/config/JsonIn.h"

void IdIndexDuplicateKey(const std::string& resource, const std::string& list, size_t at,
                         const char* field, std::string_view noun, const std::string& key,
                         size_t first) {
  JsonIn::Fail(resource, JsonIn::IndexPath(list, at) + "." + field,
               "duplicate " + std::string(noun) + " " + key + " (also at " +
                   JsonIn::IndexPath(list, first) + ")");
}
