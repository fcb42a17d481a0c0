#include "slot_list_dlg.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "demo_dlg.h"
#include "kt_common/transmission_time.h"
#include "resource.h"
#include "text/c_format.h"
#include "text/windows1252.h"
#include "ui/resources.h"

namespace {

struct Column {
  int heading;  // string ID
  Qt::AlignmentFlag alignment;
  int width;  // pixels
};

constexpr Column kColumns[] = {
    {IDS_COLUMN_NAME, Qt::AlignLeft, 90},    {IDS_COLUMN_SLOT, Qt::AlignRight, 30},
    {IDS_COLUMN_TIMES, Qt::AlignRight, 43},  {IDS_COLUMN_NEXT, Qt::AlignRight, 30},
    {IDS_COLUMN_GROUPS, Qt::AlignRight, 47}, {IDS_COLUMN_DURATION, Qt::AlignRight, 69},
};

constexpr int kColumnName = 0;
constexpr int kSlotRole = Qt::UserRole;
constexpr std::size_t kMaxNameLength = 8;

QString Endless() {
  return QStringLiteral("---");
}

QString Name(const sKT_ProgSlot& record) {
  return DecodeWindows1252(std::string_view(record.name, strnlen(record.name, kMaxNameLength)));
}

// How long the program is on air: all its transmissions, or one pass in brackets when it
// repeats endlessly. The bits are counted in 32 bits, as the generator's own figures are.
QString Duration(const sKT_ProgSlot& record) {
  const auto bits =
      static_cast<std::uint32_t>(kt::common::SlotTransmissionBits(record.bytes, record.times));
  const QString seconds =
      FormatFixed(kt::common::TransmissionSeconds(static_cast<std::int32_t>(bits)), 3);
  return record.times > 0 ? seconds : QLatin1Char('[') + seconds + QLatin1Char(']');
}

}  // namespace

CSlotListDlg::CSlotListDlg(CDemoDlg* owner)
    : CTemplateDialog(IDD_SLOT_LIST, owner), m_pOwner(owner) {}

void CSlotListDlg::SetList(const sKT_ProgSlot* list, int curProg) {
  m_pList = list;
  m_nCurProg = curProg;
}

bool CSlotListDlg::OnInitDialog() {
  CTemplateDialog::OnInitDialog();
  m_list = DlgItem<QTreeWidget>(IDC_PROG_LIST);
  if (m_list == nullptr) {
    // A template without the list gets a hidden one, so the dialog never works on none.
    m_list = new QTreeWidget(this);
    m_list->hide();
  }
  InsertColumns();
  FillList();

  // The row selected last stays the one the commands act on, also when a click beside the
  // rows has taken its selection away.
  connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (!selected.isEmpty()) {
      m_nSelectionMark = m_list->indexOfTopLevelItem(selected.front());
    }
  });
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { OnSelect(); });
  const std::pair<int, void (CSlotListDlg::*)()> commands[] = {
      {IDC_SELECT_PROG, &CSlotListDlg::OnSelect},
      {IDC_DELETE_PROG, &CSlotListDlg::OnDelete},
      {IDC_SWITCH_OFF, &CSlotListDlg::OnSwitchOff},
  };
  for (const auto& command : commands) {
    if (auto* button = DlgItem<QAbstractButton>(command.first)) {
      const auto handler = command.second;
      connect(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    }
  }
  return true;
}

void CSlotListDlg::InsertColumns() {
  m_list->setColumnCount(static_cast<int>(std::size(kColumns)));
  QTreeWidgetItem* headings = m_list->headerItem();
  for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
    const Column& entry = kColumns[column];
    headings->setText(column, res::LoadString(entry.heading));
    headings->setTextAlignment(column, entry.alignment | Qt::AlignVCenter);
  }
  // Every column keeps its width; none stretches to the list's edge. A font wider than the
  // one the widths were chosen for widens a column whose heading would not fit.
  QHeaderView* header = m_list->header();
  header->setStretchLastSection(false);
  for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
    m_list->setColumnWidth(column,
                           std::max(kColumns[column].width, header->sectionSizeHint(column)));
  }
}

void CSlotListDlg::FillList() {
  if (m_pList == nullptr || m_list == nullptr) {
    return;
  }
  m_list->clear();
  // The directory ends at the record with slot 0, or with the table when the library has
  // cleared it after a failed listing and every record holds slot -1. Cleared records
  // stand for no program and get no row.
  for (int i = 0; i < kDirectoryRecords && m_pList[i].slot != 0; ++i) {
    if (m_pList[i].slot > 0) {
      AppendRow(m_pList[i]);
    }
  }
  // A list without a current row would mark its first row when it gets the focus.
  QTreeWidgetItem* current = nullptr;
  for (int row = 0; row < m_list->topLevelItemCount() && current == nullptr; ++row) {
    if (m_list->topLevelItem(row)->data(kColumnName, kSlotRole).toInt() == m_nCurProg) {
      current = m_list->topLevelItem(row);
    }
  }
  if (current != nullptr) {
    m_list->setCurrentItem(current, kColumnName, QItemSelectionModel::NoUpdate);
  } else {
    m_list->setCurrentIndex(QModelIndex());
  }
  m_list->clearSelection();
  m_nSelectionMark = -1;
}

void CSlotListDlg::AppendRow(const sKT_ProgSlot& record) {
  const bool repeats = record.times != 0;
  const QStringList texts = {
      Name(record),
      QString::number(record.slot),
      repeats ? QString::number(record.times) : Endless(),
      repeats && record.next != 0 ? QString::number(record.next) : Endless(),
      QString::number(record.groups),
      Duration(record),
  };
  auto* row = new QTreeWidgetItem(m_list, texts);
  row->setData(kColumnName, kSlotRole, record.slot);
  for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
    row->setTextAlignment(column, kColumns[column].alignment | Qt::AlignVCenter);
  }
}

std::optional<int> CSlotListDlg::MarkedSlot() const {
  const QTreeWidgetItem* row =
      m_nSelectionMark >= 0 && m_list != nullptr ? m_list->topLevelItem(m_nSelectionMark) : nullptr;
  if (row == nullptr) {
    return std::nullopt;
  }
  return row->data(kColumnName, kSlotRole).toInt();
}

void CSlotListDlg::OnSelect() {
  const std::optional<int> slot = MarkedSlot();
  if (slot && m_pOwner != nullptr) {
    m_pOwner->SelectProg(*slot);
  }
}

// The rows are rebuilt from the same table whatever the deletion's result: the library has
// listed the directory anew while it deleted.
void CSlotListDlg::OnDelete() {
  const std::optional<int> slot = MarkedSlot();
  if (!slot || m_pOwner == nullptr) {
    return;
  }
  m_pOwner->DeleteProg(*slot);
  FillList();
}

void CSlotListDlg::OnSwitchOff() {
  if (m_pOwner != nullptr) {
    m_pOwner->SelectProg(0);
  }
}
