// Uploading group sequences into the slot that field 1028 names: the two built-in demo
// programs and sequence files chosen by the user.
#include <QFile>
#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "demo_dlg.h"
#include "rds/demo_programs.h"
#include "rds/program_name.h"
#include "rds/sequence_file.h"
#include "resource.h"
#include "text/c_format.h"
#include "text/windows1252.h"
#include "ui/resources.h"

namespace {

// An edit field as an unsigned decimal number: digits only, blanks around them allowed. An
// empty field or any other text reads as 0. A number beyond the int range reads as the
// largest int, which every range check of the library refuses: a long number never wraps
// around into a valid slot, repetition count or follow-on slot.
int ReadUnsigned(const QString& text) {
  const QString digits = text.trimmed();
  if (digits.isEmpty()) {
    return 0;
  }
  constexpr long long kMax = std::numeric_limits<int>::max();
  long long value = 0;
  for (const QChar c : digits) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
      return 0;
    }
    value = std::min(value * 10 + (c.unicode() - u'0'), kMax);
  }
  return static_cast<int>(value);
}

// The program name for the file at `path`. The generator keeps names as single bytes, in the
// character set of the library's texts, so the path is put into Windows-1252 before the name
// is cut: the cut after 8 characters never splits a character, and a character that the set
// lacks becomes "?".
std::array<char, CDemoDlg::kNameLength + 1> ProgramNameFor(const QString& path) {
  const std::string name = rds::ProgramNameFromPath(EncodeWindows1252(path));
  std::array<char, CDemoDlg::kNameLength + 1> result{};
  std::copy_n(name.begin(), std::min(name.size(), result.size() - 1), result.begin());
  return result;
}

}  // namespace

void CDemoDlg::OnDemo1() {
  StoreDemo(1);
}

void CDemoDlg::OnDemo2() {
  StoreDemo(2);
}

void CDemoDlg::StoreDemo(int demo) {
  const rds::DemoProgram& program = rds::DemoProgramFor(demo);
  // The routine's own copy of the table; it goes on every way out.
  const std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[program.Bytes()]);
  if (!buffer) {
    return;
  }
  std::copy_n(program.data, program.Bytes(), buffer.get());
  ReadProgramFields();
  if (m_nSlot == 0) {
    MessageBox(res::LoadString(IDS_NO_SLOT));
    return;
  }
  StoreAndSelect(buffer.get(), program.groups, program.name);
}

void CDemoDlg::OnLoadProgram() {
  // Only to refuse an empty field before the file dialog; the upload reads the fields again.
  m_nSlot = ReadUnsigned(GetDlgItemText(IDC_EDIT_SLOT));
  if (m_nSlot == 0) {
    MessageBox(res::LoadString(IDS_NO_SLOT));
    return;
  }
  const std::optional<QString> path = Prompts().OpenFileName(
      this, {res::LoadString(IDS_FILE_TITLE), res::LoadString(IDS_FILE_FILTER), m_strFilePath});
  if (!path || path->isEmpty()) {
    return;
  }
  repaint();  // the file dialog's area at once, before the file is read
  m_szProgName = ProgramNameFor(*path);
  m_strFilePath = *path;
  LoadSequenceFile();
}

void CDemoDlg::LoadSequenceFile() {
  // The file is closed again before this returns; its bytes live as long as `file`.
  const rds::SequenceFile file =
      rds::ReadSequenceFile(QFile::encodeName(m_strFilePath).toStdString());
  switch (file.status) {
    case rds::SequenceFileStatus::kOk:
      break;
    case rds::SequenceFileStatus::kOpenFailed:
    case rds::SequenceFileStatus::kShortRead:  // class 0: opened, but the bytes did not arrive
      MessageBox(FormatMessage(res::LoadString(IDS_FILE_NOT_READ),
                               {m_strFilePath, rds::OpenFailureNumber(file.failure)}));
      return;
    case rds::SequenceFileStatus::kNotWholeGroups:
      MessageBox(res::LoadString(IDS_BAD_LENGTH));
      return;
    case rds::SequenceFileStatus::kTooLarge:
      MessageBox(FormatMessage(res::LoadString(IDS_FILE_TOO_LARGE), {m_strFilePath}));
      return;
    case rds::SequenceFileStatus::kNoMemory:
      return;  // no buffer for the file: the command ends without a message
    case rds::SequenceFileStatus::kReadFailed:
      MessageBox(FormatMessage(res::LoadString(IDS_FILE_READ_ERROR),
                               {m_strFilePath, qt_error_string(file.system_error)}),
                 CUserPrompts::Icon::Stop);
      return;
  }
  ReadProgramFields();
  if (file.length.AskFirst() &&
      MessageBox(FormatMessage(res::LoadString(IDS_UPLOAD_TIME), {file.length.SecondsShown()}),
                 CUserPrompts::Icon::Information,
                 CUserPrompts::Buttons::OkCancel) != CUserPrompts::Answer::Ok) {
    return;
  }
  StoreAndSelect(file.data.data(), file.length.groups, m_szProgName.data());
}

void CDemoDlg::ReadProgramFields() {
  m_nSlot = ReadUnsigned(GetDlgItemText(IDC_EDIT_SLOT));
  m_nTimes = ReadUnsigned(GetDlgItemText(IDC_EDIT_TIMES));
  m_nNext = ReadUnsigned(GetDlgItemText(IDC_EDIT_NEXT));
}

void CDemoDlg::StoreAndSelect(const unsigned char* data, int groups, const char* name) {
  const int result =
      CallBusy([&] { return KT_StoreProg(data, groups, m_nSlot, m_nTimes, m_nNext, name); });
  if (result == 0) {
    SelectProg(m_nSlot);
  } else {
    ShowLibraryError(result);
  }
}
