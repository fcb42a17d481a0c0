/*
 * Ties the About box to its dialog template, IDD_ABOUTBOX.
 */
#include "about_dlg.h"

#include "resource.h"

CAboutDlg::CAboutDlg(QWidget* parent) : CTemplateDialog(IDD_ABOUTBOX, parent) {}
