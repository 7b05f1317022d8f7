/*
 * Turns the text of an ad configuration into an AdConfig in which scalar values are kept as
 * strings. The document is parsed whole, then tables pairing a JSON key with a member pointer
 * drive the copying into the records. Only text that doesn't parse or a root that isn't an object
 * fails the read; missing or oddly typed parts inside leave their fields empty.
 */
#include "sdk/ad_config_reader.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace sdk {
namespace {

using Json = nlohmann::json;

// Numbers become their JSON text, so 121 and "121" both give "121", and 1.5 gives "1.5". A missing
// key, null, boolean, array or object leaves out as it was.
void readText(const Json& object, const char* key, std::string& out) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (it->is_string()) {
    out = it->get<std::string>();
  } else if (it->is_number_integer()) {
    out = it->dump();
  } else if (it->is_number_float()) {
    out = it->dump();
  }
}

// N is deduced from the table, so a new row needs no count changed. A value that isn't an object
// leaves the record untouched.
template <class Record, std::size_t N>
void readFields(const Json& object, Record& record,
                const std::pair<const char*, std::string Record::*> (&fields)[N]) {
  if (!object.is_object()) return;
  for (const auto& [key, member] : fields) readText(object, key, record.*member);
}

const std::pair<const char*, std::string IDSItem::*> kIdsFields[] = {{"ID", &IDSItem::ID},
                                                                     {"AP", &IDSItem::AP},
                                                                     {"EF", &IDSItem::EF},
                                                                     {"FR", &IDSItem::FR},
                                                                     {"BV", &IDSItem::BV}};

const std::pair<const char*, std::string AdConfigSwitches::*> kConfFields[] = {
    {"AD", &AdConfigSwitches::AD},           {"FAKEX", &AdConfigSwitches::FAKEX},
    {"FAKEXN", &AdConfigSwitches::FAKEXN},   {"FAKEXSS", &AdConfigSwitches::FAKEXSS},
    {"InOneSS", &AdConfigSwitches::InOneSS}, {"ISBE", &AdConfigSwitches::ISBE},
    {"LCP", &AdConfigSwitches::LCP},         {"RDILD", &AdConfigSwitches::RDILD},
    {"REALX", &AdConfigSwitches::REALX},     {"SOSX", &AdConfigSwitches::SOSX},
    {"SWAPX", &AdConfigSwitches::SWAPX}};

// A text field added to ADItem stays empty until it has a row here. IDS has no row because it is
// an array, which readItem handles itself.
const std::pair<const char*, std::string ADItem::*> kItemFields[] = {
    {"ID", &ADItem::ID},         {"AD", &ADItem::AD},         {"TI", &ADItem::TI},
    {"BSP", &ADItem::BSP},       {"BWP", &ADItem::BWP},       {"BHP", &ADItem::BHP},
    {"FS", &ADItem::FS},         {"PB", &ADItem::PB},         {"SP", &ADItem::SP},
    {"BW", &ADItem::BW},         {"NT", &ADItem::NT},         {"ACL", &ADItem::ACL},
    {"ALSF", &ADItem::ALSF},     {"ECCT", &ADItem::ECCT},     {"ECL", &ADItem::ECL},
    {"EBH", &ADItem::EBH},       {"EBW", &ADItem::EBW},       {"DF", &ADItem::DF},
    {"TCT", &ADItem::TCT},       {"RDI", &ADItem::RDI},       {"IND", &ADItem::IND},
    {"SOS", &ADItem::SOS},       {"SOT", &ADItem::SOT},       {"SOSXS", &ADItem::SOSXS},
    {"SWAPXS", &ADItem::SWAPXS}, {"FAKEXS", &ADItem::FAKEXS}, {"REALXS", &ADItem::REALXS},
    {"FAKEXP", &ADItem::FAKEXP}};

// The pointer refers into the given object, so it must not be used after that object is changed or
// destroyed.
const Json* arrayAt(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_array() ? &*it : nullptr;
}

// An entry that isn't an object still gives an item, with empty fields, so ADList keeps the
// server's count and order: [5, {"ID": "121"}] yields two items, the first without an ID.
ADItem readItem(const Json& j) {
  ADItem item;
  readFields(j, item, kItemFields);
  if (const Json* ids = j.is_object() ? arrayAt(j, "IDS") : nullptr) {
    for (const Json& entry : *ids) {
      IDSItem id;
      readFields(entry, id, kIdsFields);
      item.IDS.push_back(std::move(id));
    }
  }
  return item;
}

}  // namespace

// The error text is written on failure alone, and error may be null. "{}" succeeds with an empty
// configuration, while "[]" parses but is refused for its root type.
std::optional<AdConfig> readAdConfig(std::string_view json, std::string* error) {
  Json doc;
  try {
    doc = Json::parse(json.begin(), json.end());
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  if (!doc.is_object()) {
    if (error) *error = "the configuration is not a JSON object";
    return std::nullopt;
  }
  AdConfig config;
  // A CONF that is missing or not an object leaves the switches empty and doesn't stop ADList from
  // being read.
  if (auto conf = doc.find("CONF"); conf != doc.end()) readFields(*conf, config.CONF, kConfFields);
  if (const Json* list = arrayAt(doc, "ADList")) {
    config.ADList.reserve(list->size());
    for (const Json& entry : *list) config.ADList.push_back(readItem(entry));
  }
  return config;
}

}  // namespace sdk
