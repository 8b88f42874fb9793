#include "platform/ui/qt/qt_dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/ui/file_dialog.h"
#include "platform/ui/qt/qt_text.h"

namespace ui::qt {

QString pathToQt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

namespace {

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct BoxButton {
    QMessageBox::StandardButton button;
    int id;
};

std::vector<BoxButton> boxButtons(Buttons b) {
    switch (b) {
    case Buttons::Ok:
        return {{QMessageBox::Ok, idOk}};
    case Buttons::OkCancel:
        return {{QMessageBox::Ok, idOk}, {QMessageBox::Cancel, idCancel}};
    case Buttons::YesNo:
        return {{QMessageBox::Yes, idYes}, {QMessageBox::No, idNo}};
    case Buttons::YesNoCancel:
        return {{QMessageBox::Yes, idYes}, {QMessageBox::No, idNo}, {QMessageBox::Cancel, idCancel}};
    }
    return {{QMessageBox::Ok, idOk}};
}

// What closing the box without a button means: Cancel where there is one, else the only
// or the negative answer.
int closedAnswer(Buttons b) {
    switch (b) {
    case Buttons::Ok:
        return idOk;
    case Buttons::YesNo:
        return idNo;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        break;
    }
    return idCancel;
}

// A box is at least as wide as its title bar needs for the whole caption: the caption in the
// title bar's font (commonly a bold face, 10 points or more), the window icon and up to three
// buttons each about as wide as the bar is high, and the frame on both sides.
constexpr qreal titleFontPoints = 10;
constexpr int titleBarPadding = 8;     // above and below the caption
constexpr int titleBarSquares = 4;     // the icon and three buttons
constexpr int titleFrameAndGaps = 24;  // the frame on both sides and the gaps beside the caption

// The box's button row spans its width, so its least width makes the box that wide.
void fitCaption(QMessageBox& box, const QString& caption) {
    auto* row = box.findChild<QDialogButtonBox*>();
    if (!row || !box.layout()) return;
    const QMargins margins = box.layout()->contentsMargins();
    row->setMinimumWidth(captionRoom(caption) - margins.left() - margins.right());
}

int showBox(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons,
            const QString& detail) {
    QMessageBox box(parent);
    box.setIcon(boxIcon(icon));
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (!detail.isEmpty()) box.setInformativeText(detail);
    const std::vector<BoxButton> choices = boxButtons(buttons);
    for (const BoxButton& b : choices) box.addButton(b.button);
    box.setDefaultButton(choices.front().button);
    fitCaption(box, caption);
    box.exec();
    const QAbstractButton* pressed = box.clickedButton();
    for (const BoxButton& b : choices)
        if (pressed && pressed == box.button(b.button)) return b.id;
    return closedAnswer(buttons);
}

std::string pathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

QPointer<QFileDialog> openFileDialog;

// Marks a file dialog as the one on screen for as long as it runs.
class ShownFileDialog {
public:
    explicit ShownFileDialog(QFileDialog* dialog) : previous_(openFileDialog) { openFileDialog = dialog; }
    ~ShownFileDialog() { openFileDialog = previous_; }
    ShownFileDialog(const ShownFileDialog&) = delete;
    ShownFileDialog& operator=(const ShownFileDialog&) = delete;

private:
    QPointer<QFileDialog> previous_;
};

void fitDetailColumns(QFileDialog& dialog);

// The non-native dialog: the shared model asks the request's questions before it takes a name;
// the selection hook's description is shown in a box of its own; its detail columns are fitted
// once it shows (showing restores the view's state, which would undo an earlier fit).
class RequestFileDialog final : public QFileDialog {
public:
    RequestFileDialog(Window* owner, QWidget* parent, const FileDialogRequest& request)
        : QFileDialog(parent, toQt(fileDialogTitle(request))), owner_(owner), request_(request) {}

    QString chosen;

    void showEvent(QShowEvent* e) override {
        QFileDialog::showEvent(e);
        if (fitted_) return;
        fitted_ = true;
        fitDetailColumns(*this);
    }

    void accept() override {
        const QStringList files = selectedFiles();
        if (files.isEmpty() || QFileInfo(files.first()).isDir()) {
            QFileDialog::accept();  // an empty name or a directory: the dialog's own handling
            return;
        }
        const std::optional<std::string> path = acceptFileName(owner_, request_, pathFromQt(files.first()));
        if (!path) return;
        chosen = pathToQt(*path);
        QDialog::accept();
    }

private:
    Window* owner_;
    const FileDialogRequest& request_;
    bool fitted_ = false;
};

void addDescriptionBox(RequestFileDialog& dialog, const FileDialogRequest& request) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return;
    auto* label = new QLabel(QStringLiteral("File De&scription:"), &dialog);
    label->setObjectName(QStringLiteral("fileDescriptionLabel"));
    auto* box = new QLineEdit(&dialog);
    box->setObjectName(QStringLiteral("fileDescription"));
    box->setReadOnly(true);
    box->setText(toQt(request.initialDescription));
    label->setBuddy(box);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1, 1, std::max(1, grid->columnCount() - 1));
    const auto hook = request.selectionHook;
    QObject::connect(&dialog, &QFileDialog::currentChanged, box, [box, hook](const QString& path) {
        // The hook describes files; a directory passed on the way leaves the box as it is.
        if (!QFileInfo(path).isFile()) return;
        box->setText(toQt(hook(pathFromQt(path))));
    });
}

}  // namespace

std::string nameFilter(const FileFilter& filter) {
    std::string label = filter.description;
    const std::size_t open = label.rfind('(');
    if (open != std::string::npos && !label.empty() && label.back() == ')') {
        label.erase(open);
        while (!label.empty() && label.back() == ' ') label.pop_back();
    }
    std::vector<std::string> patterns;
    std::size_t start = 0;
    while (start <= filter.pattern.size()) {
        std::size_t end = filter.pattern.find(';', start);
        if (end == std::string::npos) end = filter.pattern.size();
        const std::string given = filter.pattern.substr(start, end - start);
        start = end + 1;
        if (given.empty()) continue;
        // "*.*" names every file where the system comes from, with or without an extension.
        const std::string p = given == "*.*" ? std::string(1, '*') : given;
        std::string upper = p;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        for (const std::string& variant : {p, upper})
            if (std::find(patterns.begin(), patterns.end(), variant) == patterns.end())
                patterns.push_back(variant);
    }
    std::string out = label;
    out.append(" (");
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (i > 0) out.push_back(' ');
        out.append(patterns[i]);
    }
    out.push_back(')');
    return out;
}

int captionRoom(const QString& caption) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    font.setPointSizeF(std::max(font.pointSizeF(), titleFontPoints));
    const QFontMetrics fm(font);
    const int square = fm.height() + 2 * titleBarPadding;
    return fm.horizontalAdvance(caption) + titleBarSquares * square + titleFrameAndGaps;
}

int runMessageBox(QWidget* parent, std::string_view text, std::string_view caption, Icon icon,
                  Buttons buttons, std::string_view detail) {
    return showBox(parent, toQt(text), toQt(caption), icon, buttons, toQt(detail));
}

QWidget* shownFileDialog() { return openFileDialog.data(); }

std::string fileNameText(const std::string& path) { return fromQt(pathToQt(path)); }

namespace {

// The detail view's Size, Type and Date Modified columns as wide as their longest texts are
// likely to be, the name taking the rest; the dialog wide enough for them at the start (Qt's
// default cut "23.5 KiB" and the date to "23.…KiB" and "4 Jan 2…4:53:34").
void fitDetailColumns(QFileDialog& dialog) {
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree) return;
    const QFontMetrics fm(tree->font());
    const int pad = 2 * fm.averageCharWidth() + tree->style()->pixelMetric(QStyle::PM_HeaderMargin) * 2;
    const QString widest[] = {
        QStringLiteral("1023.9 KiB"), QStringLiteral("Vorn frame file"),
        QLocale().toString(QDateTime(QDate(2027, 12, 28), QTime(23, 59, 59)), QLocale::ShortFormat)};
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    int columns = 0;
    for (int c = 1; c <= 3 && c < header->count(); ++c) {
        const int w = fm.horizontalAdvance(widest[c - 1]) + pad;
        header->resizeSection(c, w);
        columns += w;
    }
    const int nameRoom = fm.horizontalAdvance(QStringLiteral("a_frame_file_of_the_plant.frm")) + pad;
    dialog.resize(std::max(dialog.width(), dialog.sizeHint().width() + columns + nameRoom - tree->width()),
                  dialog.height());
}

}  // namespace

std::optional<std::string> runFileDialog(Window* owner, QWidget* parent, const FileDialogRequest& request) {
    RequestFileDialog dialog(owner, parent, request);
    const ShownFileDialog shown(&dialog);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(toQt(request.defaultExtension));
    QStringList filters;
    for (const FileFilter& f : request.filters) filters.append(toQt(nameFilter(f)));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = std::clamp(request.filterIndex, 0, static_cast<int>(filters.size()) - 1);
        dialog.selectNameFilter(filters[index]);
    }
    if (!request.initialFile.empty()) dialog.selectFile(pathToQt(request.initialFile));
    if (request.selectionHook) addDescriptionBox(dialog, request);
    if (dialog.exec() != QDialog::Accepted || dialog.chosen.isEmpty()) return std::nullopt;
    return pathFromQt(QDir::cleanPath(QFileInfo(dialog.chosen).absoluteFilePath()));
}

}  // namespace ui::qt
