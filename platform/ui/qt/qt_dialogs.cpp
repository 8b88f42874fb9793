#include "platform/ui/qt/qt_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/ui/qt/qt_text.h"

namespace ui::qt {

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

int showBox(QWidget* parent, const QString& text, const QString& caption, Icon icon, Buttons buttons) {
    QMessageBox box(parent);
    box.setIcon(boxIcon(icon));
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    const std::vector<BoxButton> choices = boxButtons(buttons);
    for (const BoxButton& b : choices) box.addButton(b.button);
    box.setDefaultButton(choices.front().button);
    box.exec();
    const QAbstractButton* pressed = box.clickedButton();
    for (const BoxButton& b : choices)
        if (pressed && pressed == box.button(b.button)) return b.id;
    return closedAnswer(buttons);
}

QString pathToQt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string pathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A name typed without an extension gets the default one.
QString withDefaultExtension(const QString& path, const std::string& ext) {
    if (ext.empty() || QFileInfo(path).fileName().contains(QLatin1Char('.'))) return path;
    return path + QLatin1Char('.') + toQt(ext);
}

// The non-native dialog, asking the request's questions before it accepts a name and showing
// the selection hook's description.
class RequestFileDialog final : public QFileDialog {
public:
    RequestFileDialog(QWidget* parent, const FileDialogRequest& request, QString title)
        : QFileDialog(parent, title), request_(request), title_(std::move(title)) {}

    QString chosen;

    void accept() override {
        const QStringList files = selectedFiles();
        if (files.isEmpty() || QFileInfo(files.first()).isDir()) {
            QFileDialog::accept();  // an empty name or a directory: the dialog's own handling
            return;
        }
        const QString path = withDefaultExtension(files.first(), request_.defaultExtension);
        const bool exists = QFileInfo::exists(path);
        // The questions name the file as the file system does, whatever characters it holds.
        if (!request_.save && !exists && request_.mustExist) {
            showBox(this, path + "\nFile not found.\nPlease verify the correct file name was given.", title_,
                    Icon::Exclamation, Buttons::Ok);
            return;
        }
        if (!request_.save && !exists && request_.askCreate &&
            showBox(this, path + "\nThis file does not exist.\nCreate the file?", title_, Icon::Question,
                    Buttons::YesNo) != idYes)
            return;
        if (request_.save && exists && request_.askOverwrite &&
            showBox(this, path + " already exists.\nDo you want to replace it?", title_, Icon::Question,
                    Buttons::YesNo) != idYes)
            return;
        chosen = path;
        QDialog::accept();
    }

private:
    const FileDialogRequest& request_;
    QString title_;
};

void addDescriptionBox(RequestFileDialog& dialog, const FileDialogRequest& request) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return;
    auto* label = new QLabel(QStringLiteral("File De&scription:"), &dialog);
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

int runMessageBox(QWidget* parent, std::string_view text, std::string_view caption, Icon icon,
                  Buttons buttons) {
    return showBox(parent, toQt(text), toQt(caption), icon, buttons);
}

std::optional<std::string> runFileDialog(QWidget* parent, const FileDialogRequest& request) {
    const QString title = toQt(!request.title.empty() ? request.title : request.save ? "Save As" : "Open");
    RequestFileDialog dialog(parent, request, title);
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
