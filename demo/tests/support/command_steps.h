// Steps shared by the tests of the main dialog's commands: connect and start from a clean
// line, read what the generator received, click a control, the library's texts.
#ifndef DEMO_TESTS_SUPPORT_COMMAND_STEPS_H
#define DEMO_TESTS_SUPPORT_COMMAND_STEPS_H

#include <QByteArray>
#include <QString>

#include "demo_fixture.h"
#include "rds/group_sequence.h"

// Bytes of one RDS group, as the tests count them.
inline constexpr int kGroupBytes = static_cast<int>(rds::kGroupBytes);

// Connects the dialog, then forgets what the connection sent and showed; false when the
// connection or the line did not finish.
[[nodiscard]] bool ConnectQuietly(SimulatedDemo& demo);

// Every byte the generator received since the last clearReceived(), once the line is
// quiet; a note instead when it did not get quiet.
QByteArray Received(SimulatedDemo& demo);
// Received, and forgets it: the next call shows only what came after.
QByteArray TakeReceived(SimulatedDemo& demo);

// Clicks the button `id` of the dialog; a test failure when there is none.
void ClickControl(CTemplateDialog& dialog, int id);

// The library's text for `code` in the language chosen at start, decoded.
QString LibraryText(int code);

#endif  // DEMO_TESTS_SUPPORT_COMMAND_STEPS_H
