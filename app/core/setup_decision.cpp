/*
 * Makes two decisions for the set-up from their arguments alone: whether a state differs in a way
 * that matters, and whether an error text is tolerated.
 */
#include "core/setup_decision.h"

bool setupStateChanged(const SetupState& next, const std::optional<SetupState>& last) {
  if (!last) return false;
  if (next.profileId != last->profileId ||
      next.profileLastUpdateDate != last->profileLastUpdateDate)
    return true;
  const bool scriptChanged = next.script != last->script;
  const bool rulesChanged = next.addedRules != last->addedRules;
  if (next.overwriteType == last->overwriteType) {
    // With an unchanged type, only the part in use counts: under script, edited rules alone are no
    // change.
    if (next.overwriteType == OverwriteType::script ? scriptChanged : rulesChanged) return true;
  } else if (rulesChanged || scriptChanged) {
    return true;
  }
  if (next.overrideDns != last->overrideDns) return true;
  // Edited DNS settings count only while the override is on.
  return next.overrideDns && next.dns != last->dns;
}

bool isToleratedSetupError(const QString& error) {
  const QString text = error.toLower();
  auto has = [&text](const char* part) { return text.contains(QLatin1String(part)); };
  const bool emptyConfiguration = has("configuration file") && has("is empty");
  const bool yamlDecoding = (has("yaml:") && has("unmarshal")) ||
                            (has("cannot unmarshal") && has("into config.rawconfig")) ||
                            has("unmarshalrawconfig error");
  const bool fileCreation = has("createfile") ||
                            (has("cannot find the file") && has("system cannot find")) ||
                            (has("the system cannot find") && has("file specified"));
  // The path is required too, so a missing file elsewhere is not tolerated by this test.
  const bool missingFile =
      has("stat ") && has("no such file") && (has("config.yaml") || has(".config/mihomo"));
  return emptyConfiguration || yamlDecoding || fileCreation || missingFile;
}
