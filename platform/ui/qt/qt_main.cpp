// Entry point of the real program: the Qt backend under the system's start-up.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return 0;
}
