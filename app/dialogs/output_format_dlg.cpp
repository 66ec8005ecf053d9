/*
 * Builds the output format dialog. Each of the five radio buttons is paired with its OutputFormat
 * in radios_. A click on a radio calls enableFor with that format, which asks formatControls which
 * controls the format uses. The constructor calls enableFor once so the starting format's controls
 * match. format_, quality_, runLength_ and lossless_ keep the values passed in until accept copies
 * the controls into them. After Cancel, the getters therefore still return the starting values.
 */
#include "app/dialogs/output_format_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "output/model/output_format_choice.h"

namespace trimlet {

COutputFormatDlg::COutputFormatDlg(OutputFormat format, int quality, bool runLength,
                                   QWidget* parent, bool lossless)
    : QDialog(parent),
      format_(format),
      quality_(quality),
      runLength_(runLength),
      lossless_(lossless) {
  setWindowTitle(QStringLiteral("Output image format"));
  setObjectName(QStringLiteral("Output image format"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QButtonGroup(this);
  // entries and formats are parallel by index, and the loop below walks both for five items, so a
  // format added here must be added to both arrays at the same place.
  const std::pair<int, const char*> entries[] = {{1030, "JPEG (JPG)"},
                                                 {1031, "Truevision Targa (TGA)"},
                                                 {1032, "Windows Bitmap (BMP)"},
                                                 {1017, "Portable Network Image (PNG)"},
                                                 {1033, "Same as source format"}};
  const OutputFormat formats[] = {OutputFormat::kJpeg, OutputFormat::kTarga, OutputFormat::kBitmap,
                                  OutputFormat::kPng, OutputFormat::kSame};
  for (int i = 0; i < 5; ++i) {
    auto* radio = new QRadioButton(QString::fromLatin1(entries[i].second), this);
    radio->setObjectName(QString::number(entries[i].first));
    radio->setAccessibleName(radio->text());
    // A format equal to none of the five leaves every radio unchecked; checkedFormat then falls
    // back to format_.
    radio->setChecked(formats[i] == format);
    group->addButton(radio);
    layout->addWidget(radio);
    radios_.emplace_back(radio, formats[i]);
    const OutputFormat f = formats[i];
    // f is captured by value, so each radio's lambda keeps its own format. clicked fires only on
    // user action, not on setChecked above.
    connect(radio, &QRadioButton::clicked, this, [this, f] { enableFor(f); });
  }
  auto* quality_box = new QGridLayout;
  quality_box->addWidget(new QLabel(QStringLiteral("Quality"), this), 0, 0);
  value_ = new QLabel(QString::number(quality), this);
  value_->setObjectName(QStringLiteral("1024"));
  value_->setAccessibleName(QStringLiteral("Quality value"));
  quality_box->addWidget(value_, 0, 1);
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(QStringLiteral("1019"));
  slider_->setAccessibleName(QStringLiteral("Image quality"));
  slider_->setTickPosition(QSlider::NoTicks);
  slider_->setRange(0, 100);
  // The slider keeps values inside 0..100. The label was set from quality at its creation, because
  // the valueChanged connection is made only near the end of the constructor.
  slider_->setValue(quality);
  quality_box->addWidget(new QLabel(QStringLiteral("0"), this), 1, 0);
  quality_box->addWidget(slider_, 1, 1);
  quality_box->addWidget(new QLabel(QStringLiteral("100"), this), 1, 2);
  layout->addLayout(quality_box);
  runLengthBox_ = new QCheckBox(QStringLiteral("Run Length Encoding"), this);
  runLengthBox_->setObjectName(QStringLiteral("1023"));
  runLengthBox_->setAccessibleName(QStringLiteral("Run Length Encoding"));
  runLengthBox_->setChecked(runLength);
  layout->addWidget(runLengthBox_);
  losslessBox_ = new QCheckBox(QStringLiteral("Lossless JPEG"), this);
  losslessBox_->setObjectName(QStringLiteral("1025"));
  losslessBox_->setAccessibleName(QStringLiteral("Lossless JPEG"));
  losslessBox_->setToolTip(
      QStringLiteral("JPEG results that are only cut keep the source's picture data"));
  losslessBox_->setChecked(lossless);
  layout->addWidget(losslessBox_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &COutputFormatDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &COutputFormatDlg::reject);
  // From here on, every slider move, by mouse or keys, rewrites the value label.
  connect(slider_, &QSlider::valueChanged, this,
          [this](int position) { value_->setText(QString::number(position)); });
  enableFor(format);
}

void COutputFormatDlg::enableFor(OutputFormat format) {
  const FormatControls c = formatControls(format);
  slider_->setEnabled(c.quality);
  value_->setEnabled(c.quality);
  runLengthBox_->setEnabled(c.runLength);
  // The lossless box follows the quality flag, so it is enabled exactly when the slider is.
  losslessBox_->setEnabled(c.quality);
}

OutputFormat COutputFormatDlg::checkedFormat() const {
  // The radios share one exclusive QButtonGroup, so at most one is checked and the first checked
  // one found is the answer.
  for (const auto& [radio, format] : radios_)
    if (radio->isChecked()) return format;
  return format_;
}

void COutputFormatDlg::accept() {
  format_ = checkedFormat();
  // The slider's range holds the stored quality within 0..100.
  quality_ = slider_->value();
  runLength_ = runLengthBox_->isChecked();
  lossless_ = losslessBox_->isChecked();
  QDialog::accept();
}

}  // namespace trimlet
