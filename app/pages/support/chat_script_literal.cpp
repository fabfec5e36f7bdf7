#include "pages/support/chat_script_literal.h"

#include <QJsonDocument>
#include <QRegularExpression>

QString chatScriptLiteral(const QString& text) { return chatScriptLiteral(Json(text)); }

QString chatScriptLiteral(const Json& value) {
  // JSON is valid script; "<" and the two line separators are escaped as well, so a literal
  // can neither end an enclosing script element nor break older engines' string literals.
  QString literal =
      QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
  literal.replace(QLatin1Char('<'), QLatin1String("\\u003c"));
  literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
  literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
  return literal;
}

std::optional<Json> chatJsonOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  const QJsonDocument document = QJsonDocument::fromVariant(value);
  if (document.isNull()) return std::nullopt;
  return parseJson(document.toJson(QJsonDocument::Compact).toStdString());
}

QString chatScriptFilled(const QString& script, const QHash<QString, QString>& places) {
  static const QRegularExpression place(QStringLiteral("@@([A-Z_]+)@@"));
  QString filled;
  qsizetype done = 0;
  for (auto it = place.globalMatch(script); it.hasNext();) {
    const auto match = it.next();
    filled += QStringView(script).mid(done, match.capturedStart() - done);
    filled += places.value(match.captured(1), match.captured(0));
    done = match.capturedEnd();
  }
  return filled + script.mid(done);
}
