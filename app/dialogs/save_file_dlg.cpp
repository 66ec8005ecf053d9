/*
 * Extends a non-native QFileDialog with an option row for the save file types. The chosen type
 * becomes a 1-based type number (filter index + 1), whether it comes from filterSelected or from
 * the type combo. That number goes to SaveOptionPanel, which decides the label text and which
 * controls show, and its extension, when not empty, becomes the default suffix. quality_ and
 * runLength_ mirror the slider and the check box through their signal handlers and the setters.
 * chosenPath joins the selected file with the selected type through savePathForType.
 */
#include "app/dialogs/save_file_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>

namespace trimlet {

namespace {

// Each label's object name is its numeric id, the same way the other controls here are named.
QLabel* staticText(int id, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::number(id));
  return l;
}

}  // namespace

QStringList saveNameFilters() {
  QStringList filters;
  // No space is inserted before "(", so any spacing comes from the type's description.
  for (const SaveFileType& type : saveFileTypes())
    filters << QString::fromLatin1(type.description) + QStringLiteral("(") +
                   QString::fromLatin1(type.pattern) + QStringLiteral(")");
  return filters;
}

CSaveFileDlg::CSaveFileDlg(const QString& initialName, QWidget* parent) : QFileDialog(parent) {
  setObjectName(QStringLiteral("save file dialog"));
  // The option row is added to the dialog's own grid layout, and the type combo is found by object
  // name; both exist only in the widget-based dialog, not the native one.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  setNameFilters(saveNameFilters());
  // A name typed without an extension takes the chosen type's, so the
  // question before replacing a file is asked about the file written.
  setDefaultSuffix(QString::fromStdString(saveTypeExtension(1)));
  selectFile(initialName);

  auto* options = new QWidget(this);
  auto* row = new QHBoxLayout(options);
  row->setContentsMargins(0, 0, 0, 0);
  label_ = staticText(1001, QStringLiteral("Static"), options);
  row->addWidget(label_);
  qualityControls_ = new QWidget(options);
  auto* quality = new QHBoxLayout(qualityControls_);
  quality->setContentsMargins(0, 0, 0, 0);
  quality->addWidget(staticText(1004, QStringLiteral("Quality"), qualityControls_));
  value_ = staticText(1024, QStringLiteral("999"), qualityControls_);
  // The width keeps room for three digits, so the row does not shift as the value changes.
  value_->setMinimumWidth(28);
  value_->setAccessibleName(QStringLiteral("Quality value"));
  quality->addWidget(value_);
  quality->addWidget(staticText(1003, QStringLiteral("0"), qualityControls_));
  slider_ = new QSlider(Qt::Horizontal, qualityControls_);
  slider_->setObjectName(QStringLiteral("1019"));
  slider_->setAccessibleName(QStringLiteral("Image quality"));
  slider_->setRange(0, 100);
  slider_->setMinimumWidth(160);
  quality->addWidget(slider_);
  quality->addWidget(staticText(1002, QStringLiteral("100"), qualityControls_));
  row->addWidget(qualityControls_);
  runLengthBox_ = new QCheckBox(QStringLiteral("Run Length Encoding"), options);
  runLengthBox_->setObjectName(QStringLiteral("1023"));
  runLengthBox_->setAccessibleName(QStringLiteral("Run Length Encoding"));
  row->addWidget(runLengthBox_);
  row->addStretch();
  // The row goes into a new bottom row spanning every column. Without a grid layout the row is not
  // added.
  if (auto* grid = qobject_cast<QGridLayout*>(layout()))
    grid->addWidget(options, grid->rowCount(), 0, 1, grid->columnCount());

  connect(slider_, &QSlider::valueChanged, this, [this](int position) {
    quality_ = position;
    value_->setText(QString::number(position));
  });
  connect(runLengthBox_, &QCheckBox::clicked, this, [this] {
    // The box has already toggled itself when clicked fires; setting it from the flipped field
    // keeps the box and runLength_ in agreement.
    runLength_ = !runLength_;
    runLengthBox_->setChecked(runLength_);
  });
  connect(this, &QFileDialog::filterSelected, this, &CSaveFileDlg::chooseType);
  // The non-native dialog's file type list: its choice, however it is made
  // (mouse, keys), switches the panel.
  if (auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    // The combo index is 0-based, so index 2 is type 3. A type with an empty extension keeps the
    // previous default suffix.
    connect(types, &QComboBox::currentIndexChanged, this, [this](int index) {
      panel_.chooseType(index + 1);
      if (!saveTypeExtension(index + 1).empty())
        setDefaultSuffix(QString::fromStdString(saveTypeExtension(index + 1)));
      showPanel();
    });
  }
  // Selecting the first filter together with panel type 1 makes the starting panel match the
  // filter shown.
  selectNameFilter(saveNameFilters().first());
  panel_.chooseType(1);
  showPanel();
  // Pushes the starting quality of 75 into the slider and the label, which replaces the label's
  // initial "999".
  setQuality(quality_);
}

void CSaveFileDlg::setQuality(int quality) {
  quality_ = quality;
  slider_->setValue(quality);
  value_->setText(QString::number(quality));
}

void CSaveFileDlg::setRunLength(bool on) {
  runLength_ = on;
  runLengthBox_->setChecked(on);
}

QString CSaveFileDlg::chosenPath() const {
  const QStringList files = selectedFiles();
  if (files.isEmpty()) return QString();
  // A filter not found gives indexOf -1, so savePathForType receives type 0.
  const int type = saveNameFilters().indexOf(selectedNameFilter()) + 1;
  return QString::fromStdString(savePathForType(files.first().toStdString(), type));
}

void CSaveFileDlg::chooseType(const QString& filter) {
  // The same index-to-type rule as chosenPath: "not found" gives 0.
  const int type = saveNameFilters().indexOf(filter) + 1;
  panel_.chooseType(type);
  if (!saveTypeExtension(type).empty())
    setDefaultSuffix(QString::fromStdString(saveTypeExtension(type)));
  showPanel();
}

void CSaveFileDlg::showPanel() {
  label_->setVisible(panel_.labelShown());
  label_->setText(QString::fromLatin1(panel_.labelText()));
  qualityControls_->setVisible(panel_.qualityShown());
  runLengthBox_->setVisible(panel_.runLengthShown());
}

}  // namespace trimlet
