// The thread of a port's reader: a QThread, so that the serial device opened on it has an
// event dispatcher for its descriptor's watch (a thread of the standard library has none, and
// Qt refuses the watch there).
#include <QThread>
#include <memory>

#include "platform/comm/comm.h"
#include "platform/comm/qt/core_application.h"

namespace comm {

struct PortThread::Impl {
    std::unique_ptr<QThread> thread;
};

PortThread::PortThread(std::function<void()> work) : impl_(std::make_unique<Impl>()) {
    // The application belongs to the program's own thread: made here, before the thread that
    // opens a port would make it its own.
    detail::ensureCoreApplication();
    impl_->thread.reset(QThread::create(std::move(work)));
    impl_->thread->start();
}

PortThread::~PortThread() { join(); }

void PortThread::join() {
    if (impl_->thread) impl_->thread->wait();
}

}  // namespace comm
