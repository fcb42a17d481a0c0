// The process-wide session and message language behind the exported functions.
#include "session.h"

namespace kt {
namespace {

// Holds a `T` that is never destroyed.
template <class T>
union NeverDestroyed {
  constexpr NeverDestroyed() : value() {}
  NeverDestroyed(const NeverDestroyed&) = delete;
  NeverDestroyed& operator=(const NeverDestroyed&) = delete;
  ~NeverDestroyed() {}  // NOLINT(modernize-use-equals-default): must not destroy `value`
  T value;
};

}  // namespace

Session& ProcessSession() {
  static constinit NeverDestroyed<Session> session;
  return session.value;
}

int& MessageLanguage() {
  static constinit int language = KT_LANG_ENGLISH;
  return language;
}

}  // namespace kt
