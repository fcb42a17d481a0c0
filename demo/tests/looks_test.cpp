// How the dialogs look: pictures at their bitmaps' own size, the thumb of slider 1006, and
// activity bars that are empty at 0. Checked on the rendered pixels.
#include <QImage>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "dialogs/about_dlg.h"
#include "resource.h"
#include "support/demo_fixture.h"
#include "ui/picture_ctrl.h"
#include "ui/resources.h"
#include "ui/tick_slider.h"

namespace {

// The slider's style options, which QSlider keeps to itself.
class CExposedSlider : public CTickSlider {
 public:
  using CTickSlider::CTickSlider;
  QRect Thumb() {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  }
};

// Every pixel of `picture` that the bitmap covers opaquely shows the bitmap's own pixel at
// the same place: the bitmap is neither scaled nor moved. A message when one does not.
QString ShowsBitmapAsItIs(QWidget& picture, const QPixmap& bitmap) {
  const QImage shown = picture.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage own = bitmap.toImage().convertToFormat(QImage::Format_ARGB32);
  if (shown.width() < own.width() || shown.height() < own.height()) {
    return QStringLiteral("shown %1x%2, bitmap %3x%4")
        .arg(shown.width())
        .arg(shown.height())
        .arg(own.width())
        .arg(own.height());
  }
  for (int y = 0; y < own.height(); ++y) {
    for (int x = 0; x < own.width(); ++x) {
      const QRgb pixel = own.pixel(x, y);
      if (qAlpha(pixel) == 255 && (shown.pixel(x, y) | 0xFF000000U) != pixel) {
        return QStringLiteral("pixel %1,%2 differs").arg(x).arg(y);
      }
    }
  }
  return {};
}

// Checks every picture of a created dialog.
void CheckPictures(CTemplateDialog& dialog) {
  const res::DialogTemplate* form = res::FindDialogTemplate(dialog.TemplateId());
  QVERIFY(form != nullptr);
  int pictures = 0;
  for (std::size_t i = 0; i < form->controls.size(); ++i) {
    const res::ControlTemplate& control = form->controls[i];
    if (control.kind != res::ControlKind::Picture) {
      continue;
    }
    ++pictures;
    QWidget* widget = dialog.Controls()[i].widget;
    const QString problem = ShowsBitmapAsItIs(*widget, res::LoadBitmap(control.image));
    QVERIFY2(problem.isEmpty(),
             qPrintable(QStringLiteral("bitmap %1: %2").arg(control.image).arg(problem)));
  }
  QVERIFY(pictures > 0);
}

// Whether every pixel inside the bar's frame has one colour.
bool InsideIsPlain(QProgressBar& bar) {
  const QImage image = bar.grab().toImage();
  const QRect inside = image.rect().adjusted(3, 3, -3, -3);
  const QRgb first = image.pixel(inside.topLeft());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      if (image.pixel(x, y) != first) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

class LooksTest : public QObject {
  Q_OBJECT

 private slots:
  void pictures_data() {
    QTest::addColumn<bool>("german");
    QTest::addRow("German") << true;
    QTest::addRow("English") << false;
  }

  // The banner, the logos and the About box's pictures show their bitmaps unstretched.
  void pictures() {
    QFETCH(bool, german);
    UseLanguage(german);
    CDemoDlg dialog;
    CreateWithoutConnecting(dialog);
    CheckPictures(dialog);
    CAboutDlg about;
    about.Create();
    CheckPictures(about);
  }

  // Slider 1006 has a thumb that points up and no marks; slider 1004 has marks below.
  void sliderThumbs() {
    UseLanguage(false);
    CDemoDlg dialog;
    CreateWithoutConnecting(dialog);
    QVERIFY(dialog.m_sliderFreqB->ThumbPointsUp());
    QCOMPARE(dialog.m_sliderFreqB->tickPosition(), QSlider::NoTicks);
    QVERIFY(dialog.m_sliderFreqB->Tics().empty());
    QVERIFY(!dialog.m_sliderFreqA->ThumbPointsUp());
    QCOMPARE(dialog.m_sliderFreqA->tickPosition(), QSlider::TicksBelow);
  }

  // The thumb that points up is drawn with its point at the top centre and free corners.
  void thumbPointsUp() {
    CExposedSlider slider;
    slider.resize(200, 24);
    slider.setRange(0, 100);
    slider.setValue(50);
    slider.SetThumbPointsUp(true);
    const QRect thumb = slider.Thumb();
    QVERIFY(thumb.width() > 4 && thumb.height() > 4);
    const QImage image = slider.grab().toImage();
    const QRgb background = image.pixel(thumb.left() - 3, thumb.top());
    QCOMPARE(image.pixel(thumb.topLeft()), background);
    QCOMPARE(image.pixel(thumb.topRight()), background);
    QVERIFY(image.pixel(thumb.center().x(), thumb.top()) != background);
    QVERIFY(image.pixel(thumb.left(), thumb.bottom()) != background);
  }

  // Both activity bars are wholly empty at 0, and show a filling at 100.
  void emptyActivityBars() {
    UseLanguage(false);
    CDemoDlg dialog;
    CreateWithoutConnecting(dialog);
    for (QProgressBar* bar : {dialog.m_progress1, dialog.m_progress2}) {
      QCOMPARE(bar->value(), 0);
      QVERIFY(InsideIsPlain(*bar));
      bar->setValue(bar->maximum());
      QVERIFY(!InsideIsPlain(*bar));
      bar->setValue(0);
      QVERIFY(InsideIsPlain(*bar));
    }
  }
};

QTEST_MAIN(LooksTest)
#include "looks_test.moc"
