// Numbers and messages formatted as the C library formats them in the "C" locale: the
// decimal separator is always the point, whatever the user's locale.
#ifndef DEMO_TEXT_C_FORMAT_H
#define DEMO_TEXT_C_FORMAT_H

#include <QString>
#include <initializer_list>
#include <utility>
#include <variant>

// "%.<decimals>f", rounded as printf rounds.
QString FormatFixed(double value, int decimals);
// "%.15g": how a dialog field of type double shows its value.
QString FormatDouble(double value);

// One argument of FormatMessage: a signed or unsigned number or a text.
class MessageArg {
 public:
  using Value = std::variant<long long, unsigned long long, QString>;

  // Implicit, so that a call reads FormatMessage(format, {count, path}).
  MessageArg(int value) : m_value(static_cast<long long>(value)) {}                // NOLINT
  MessageArg(long long value) : m_value(value) {}                                  // NOLINT
  MessageArg(unsigned value) : m_value(static_cast<unsigned long long>(value)) {}  // NOLINT
  MessageArg(unsigned long long value) : m_value(value) {}                         // NOLINT
  MessageArg(QString value) : m_value(std::move(value)) {}                         // NOLINT

  [[nodiscard]] const Value& Held() const { return m_value; }

 private:
  Value m_value;
};

// A message from the string table with printf-style directives filled in, one argument
// each, in order: %d and %i take a signed number, %u an unsigned one, %s a text; %%
// is a percent sign. A directive without a matching argument stays as it stands.
QString FormatMessage(const QString& format, std::initializer_list<MessageArg> args);

#endif  // DEMO_TEXT_C_FORMAT_H
