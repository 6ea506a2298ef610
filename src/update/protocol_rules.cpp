/*
 * Finds the rule set for a protocol name by comparing it against the FTP and HTTP entries in turn,
 * and returns null when neither matches.
 */
#include "update/protocol_rules.h"

namespace vl::update {

const ProtocolRules* RulesFor(std::string_view protocol) {
  for (const ProtocolRules* rules : {&kFtpRules, &kHttpRules})
    if (rules->protocol == protocol) return rules;
  return nullptr;
}

}  // namespace vl::update
