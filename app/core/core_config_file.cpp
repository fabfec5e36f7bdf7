/*
 * Writes the core configuration to disk as enciphered YAML. Both writers do all their work on a
 * pool thread: the map is built or taken over, streamed as YAML into a cipher, and the finished
 * bytes replace the file. The YAML text is never gathered whole here, and a failure reaches the
 * caller as an exception through the returned future.
 */
#include "core/core_config_file.h"

#include <QtConcurrent>

#include "base/atomic_file_write.h"
#include "core/config_cipher.h"
#include "core/config_yaml.h"
#include "core/core_config_builder.h"
#include "core/core_config_error.h"

namespace {

[[noreturn]] void failWrite(const QString& path, const QString& reason) {
  throw CoreConfigError(
      QStringLiteral("Cannot write the core configuration %1: %2").arg(path, reason));
}

}  // namespace

void writeEncipheredConfig(const QString& path, const std::optional<QByteArray>& content) {
  if (!content)
    throw CoreConfigError(
        QStringLiteral("The core configuration could not be enciphered and was not written"));
  // A failure comes back as text, not as an exception, so it has to be turned into one here.
  if (const std::optional<QString> failure = writeFileAtomically(path, *content, {kOwnerOnlyFile}))
    failWrite(path, *failure);
}

std::optional<QByteArray> encipheredCoreConfig(Json configuration, const ConfigEncipher& encipher) {
  return encipheredCoreConfig(CoreConfigDocument{std::move(configuration), std::nullopt}, encipher);
}

std::optional<QByteArray> encipheredCoreConfig(CoreConfigDocument document,
                                               const ConfigEncipher& encipher) {
  // Entries point at arrays inside the map. Moving the map later hands over its heap storage, so
  // these addresses stay valid.
  std::vector<AddedYamlItems> added;
  if (const std::optional<LandingChain>& chain = document.chain) {
    const Json& map = document.map;
    // at() throws when the list is absent, and nothing is written then. The lambdas refer to
    // document.chain, which is why only document.map is moved below.
    added.push_back({&map.at("proxies").get_ref<const Json::array_t&>(), false, chain->hopCount(),
                     [&chain](size_t i) { return chain->hop(i); }});
    const Json& groups = map.at("proxy-groups");
    // With global groups 0 and 2 and a chained count of 3, two entries are added, each offering
    // the same three items.
    for (const size_t group : chain->globalGroups())
      added.push_back({&groups.at(group).at("proxies").get_ref<const Json::array_t&>(), true,
                       chain->chainedCount(), [&chain](size_t i) { return chain->chained(i); }});
  }
  const std::unique_ptr<ConfigCipherStream> cipher = encipher();
  writeConfigYaml(
      std::move(document.map),
      [&cipher](std::string_view part) {
        cipher->append(QByteArrayView(part.data(), qsizetype(part.size())));
      },
      added);
  // An empty result is passed on as it is; writeEncipheredConfig turns it into the error.
  return cipher->finish();
}

QFuture<void> writeCoreConfig(QString path, CoreConfigJob job, ConfigEncipher encipher) {
  // Captured, not passed: QtConcurrent hands arguments over as lvalues, so the job would be
  // copied once more.
  return QtConcurrent::run(
      [path = std::move(path), job = std::move(job), encipher = std::move(encipher)]() mutable {
        writeEncipheredConfig(
            path, encipheredCoreConfig(buildCoreConfigDocument(std::move(job)), encipher));
      });
}

QFuture<void> writeCoreConfigFile(QString path, Json configuration, ConfigEncipher encipher) {
  return QtConcurrent::run([path = std::move(path), configuration = std::move(configuration),
                            encipher = std::move(encipher)]() mutable {
    writeEncipheredConfig(path, encipheredCoreConfig(std::move(configuration), encipher));
  });
}
