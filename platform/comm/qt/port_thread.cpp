// The thread of a port's reader: a QThread, so that the serial device opened on it has an
// event dispatcher for its descriptor's watch (a thread of the standard library has none, and
// Qt refuses the watch there).
#include <QThread>
#include <memory>

#include "platform/comm/comm.h"

namespace comm {

struct PortThread::Impl {
    std::unique_ptr<QThread> thread;
};

PortThread::PortThread(std::function<void()> work) : impl_(std::make_unique<Impl>()) {
    impl_->thread.reset(QThread::create(std::move(work)));
    impl_->thread->start();
}

PortThread::~PortThread() { join(); }

void PortThread::join() {
    if (impl_->thread) impl_->thread->wait();
}

}  // namespace comm
