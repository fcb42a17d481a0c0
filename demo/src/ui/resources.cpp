/*
 * Finds strings, dialog templates and pictures by resource ID. Strings come in the language in
 * force at the moment of the call: the one stored by SetLanguage or, until there is one, the one
 * the environment gives. An ID that is not found yields an empty object or a null pointer, not an
 * error.
 */
#include "resources.h"

#include <algorithm>
#include <array>
#include <optional>

#include "kt_common/language.h"
#include "resource.h"
#include "string_table.h"

namespace res {
namespace {

std::optional<Language>& ChosenLanguage() {
  static std::optional<Language> chosen;
  return chosen;
}

struct ImageFile {
  int id;
  const char* path;
};

constexpr ImageFile kBitmaps[] = {
    {IDB_BANNER, ":/res/artwork/banner_129.xpm"},
    {IDB_RDS_LOGO_LARGE, ":/res/artwork/rds_logo_130.xpm"},
    {IDB_RDS_LOGO, ":/res/artwork/rds_logo_131.xpm"},
    {IDB_MAKER_LOGO_LARGE, ":/res/artwork/maker_logo_132.xpm"},
    {IDB_MAKER_LOGO, ":/res/artwork/maker_logo_133.xpm"},
};

// The busy pointer's hot spot: the left edge of the binoculars, at the eyepieces.
constexpr int kBinocularsHotX = 0;
constexpr int kBinocularsHotY = 5;

}  // namespace

Language SystemLanguage() {
  return kt::common::LanguageFromEnvironment() == kt::common::Language::kGerman ? Language::German
                                                                                : Language::English;
}

Language CurrentLanguage() {
  return ChosenLanguage().value_or(SystemLanguage());
}

void SetLanguage(Language language) {
  // Strings loaded before keep their language; only later LoadString calls follow the change.
  ChosenLanguage() = language;
}

QString LoadString(int id) {
  const auto table = StringTable();
  // The binary search needs the table sorted by ascending ID. For a missing ID it stops at the
  // next larger entry or at the end, hence both tests below.
  const auto entry = std::lower_bound(table.begin(), table.end(), id,
                                      [](const StringEntry& e, int key) { return e.id < key; });
  if (entry == table.end() || entry->id != id) {
    return {};
  }
  return QString::fromUtf8(CurrentLanguage() == Language::German ? entry->de : entry->en);
}

const DialogTemplate* FindDialogTemplate(int id) {
  static constexpr std::array<const DialogTemplate*, 4> kTemplates = {
      &kAboutDialog, &kMainDialog, &kPortDialog, &kSlotListDialog};
  for (const DialogTemplate* dialog : kTemplates) {
    if (dialog->id == id) {
      return dialog;
    }
  }
  return nullptr;
}

QIcon LoadIcon(int id) {
  QIcon icon;
  if (id == IDR_MAINFRAME) {
    // Two separate drawings, so that the small size need not be scaled down from the large one.
    icon.addFile(QStringLiteral(":/res/artwork/icon_128_32.xpm"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/res/artwork/icon_128_16.xpm"), QSize(16, 16));
  }
  return icon;
}

QCursor LoadCursor(int id) {
  if (id != IDC_BINOCULARS) {
    // A default-constructed cursor is the normal arrow.
    return {};
  }
  const QPixmap shape(QStringLiteral(":/res/artwork/binoculars_135.xpm"));
  return QCursor(shape, kBinocularsHotX, kBinocularsHotY);
}

QPixmap LoadBitmap(int id) {
  for (const ImageFile& file : kBitmaps) {
    if (file.id == id) {
      return QPixmap(QString::fromLatin1(file.path));
    }
  }
  // The null pixmap is what GrowToPicture tests for before it resizes.
  return {};
}

}  // namespace res
