// The yardstick of startup_bench: a minimal Qt Widgets program that shows one dialog with a
// label and a button, on the same Qt as the editor.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Reference");
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("A minimal Qt Widgets program"));
    layout->addWidget(new QPushButton("OK"));
    dialog.show();
    return app.exec();
}
