// The kernel's error handlers over one chain per thread (see the header).
//
// A handler lives on the stack of the thread that opened it, so the
// kernel's process-wide list, searched for the calling thread's entries,
// holds exactly the chain of each thread in its order; a thread-local chain
// gives the same answers without the lock. Every function of the handler
// class that reads or changes the list is defined here, so that the list
// the kernel's libraries see is always this one.

#include "platform/kernel_handlers.hpp"

// The executable links this unit through this symbol (the build names it as
// undefined), so that the definitions below are part of every program that
// links the kernel.
extern "C" {
extern const int velbrant_kernel_handlers;
const int velbrant_kernel_handlers = 1;
}

#include <dlfcn.h>

namespace platform {

bool kernel_takes_ours(const char* symbol, const void* ours) {
    void* used = dlsym(RTLD_DEFAULT, symbol);
    Dl_info in_use{}, here{};
    if (used == nullptr || dladdr(used, &in_use) == 0) return false;
    if (dladdr(ours, &here) == 0) return false;
    return in_use.dli_fbase == here.dli_fbase;
}

}  // namespace platform

#ifdef VELBRANT_KERNEL_HANDLERS_PER_THREAD

#ifndef OCC_CONVERT_SIGNALS
#define OCC_CONVERT_SIGNALS  // the kernel's libraries are built so on Linux
#endif

#include <Standard_ErrorHandler.hxx>
#include <Standard_Failure.hxx>

#include <pthread.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The newest open handler of this thread; each one holds the one before.
thread_local Standard_ErrorHandler* top_of_thread = nullptr;

}  // namespace

Standard_ErrorHandler::Standard_ErrorHandler() : myStatus(Standard_HandlerVoid), myCallbackPtr(nullptr) {
    myThread = Standard_ThreadId(pthread_self());
    std::memset(&myLabel, 0, sizeof(myLabel));
    myPrevious = top_of_thread;
    top_of_thread = this;
}

void Standard_ErrorHandler::Destroy() {
    Unlink();
    // Jumped to but not caught: on to the next handler out.
    if (myStatus == Standard_HandlerJumped) Abort(myCaughtError);
}

void Standard_ErrorHandler::Unlink() {
    Standard_ErrorHandler* newer = nullptr;
    Standard_ErrorHandler* cur = top_of_thread;
    while (cur != nullptr && cur != this) {
        newer = cur;
        cur = cur->myPrevious;
    }
    if (cur == nullptr) return;  // already unlinked (a jump passed it)
    if (newer == nullptr)
        top_of_thread = myPrevious;
    else
        newer->myPrevious = myPrevious;
    myPrevious = nullptr;
    // The callbacks registered with this handler are destroyed with it.
    Standard_Address p = myCallbackPtr;
    myCallbackPtr = nullptr;
    while (p != nullptr) {
        auto* cb = static_cast<Standard_ErrorHandler::Callback*>(p);
        p = cb->myNext;
        cb->DestroyCallback();
    }
}

Standard_Boolean Standard_ErrorHandler::IsInTryBlock() {
    return FindHandler(Standard_HandlerVoid, Standard_False) != nullptr;
}

void Standard_ErrorHandler::Abort(const Handle(Standard_Failure)& theError) {
    Standard_ErrorHandler* active = FindHandler(Standard_HandlerVoid, Standard_True);
    if (active == nullptr) {
        // As the kernel does: a failure with no handler to take it ends the program.
        std::fputs("*** Abort *** an exception was raised, but no catch was found.\n", stderr);
        if (!theError.IsNull()) std::fprintf(stderr, "\t... The exception is:%s\n", theError->GetMessageString());
        std::exit(1);
    }
    active->myStatus = Standard_HandlerJumped;
    longjmp(active->myLabel, Standard_True);
}

Standard_Boolean Standard_ErrorHandler::Catches(const Handle(Standard_Type)& theType) {
    Standard_ErrorHandler* active = FindHandler(Standard_HandlerJumped, Standard_False);
    if (active == nullptr || active->myCaughtError.IsNull()) return Standard_False;
    if (!active->myCaughtError->IsKind(theType)) return Standard_False;
    myStatus = Standard_HandlerProcessed;
    return Standard_True;
}

Handle(Standard_Failure) Standard_ErrorHandler::LastCaughtError() {
    Standard_ErrorHandler* active = FindHandler(Standard_HandlerProcessed, Standard_False);
    return active != nullptr ? active->myCaughtError : Handle(Standard_Failure)();
}

Handle(Standard_Failure) Standard_ErrorHandler::Error() const { return myCaughtError; }

void Standard_ErrorHandler::Error(const Handle(Standard_Failure)& theError) {
    Standard_ErrorHandler* active = FindHandler(Standard_HandlerVoid, Standard_False);
    if (active == nullptr) Abort(theError);
    active->myCaughtError = theError;
}

Standard_PErrorHandler Standard_ErrorHandler::FindHandler(const Standard_HandlerStatus theStatus,
                                                          const Standard_Boolean theUnlink) {
    // The newest handler of this thread in the given state; with theUnlink,
    // the newer ones in another state leave the chain on the way.
    Standard_ErrorHandler* newer = nullptr;
    Standard_ErrorHandler* cur = top_of_thread;
    while (cur != nullptr) {
        if (cur->myStatus == theStatus) return cur;
        if (theUnlink) {
            if (newer == nullptr)
                top_of_thread = cur->myPrevious;
            else
                newer->myPrevious = cur->myPrevious;
        } else {
            newer = cur;
        }
        cur = cur->myPrevious;
    }
    return nullptr;
}

Standard_ErrorHandler::Callback::Callback() : myHandler(nullptr), myPrev(nullptr), myNext(nullptr) {}

Standard_ErrorHandler::Callback::~Callback() { UnregisterCallback(); }

void Standard_ErrorHandler::Callback::RegisterCallback() {
    if (myHandler != nullptr) return;  // registered already
    Standard_ErrorHandler* h = Standard_ErrorHandler::FindHandler(Standard_HandlerVoid, Standard_False);
    if (h == nullptr) return;
    myHandler = h;
    myNext = h->myCallbackPtr;
    if (myNext != nullptr) static_cast<Callback*>(myNext)->myPrev = this;
    h->myCallbackPtr = this;
}

void Standard_ErrorHandler::Callback::UnregisterCallback() {
    if (myHandler == nullptr) return;
    if (myNext != nullptr) static_cast<Callback*>(myNext)->myPrev = myPrev;
    if (myPrev != nullptr)
        static_cast<Callback*>(myPrev)->myNext = myNext;
    else if (static_cast<Standard_ErrorHandler*>(myHandler)->myCallbackPtr == this)
        static_cast<Standard_ErrorHandler*>(myHandler)->myCallbackPtr = static_cast<Callback*>(myNext);
    myHandler = myNext = myPrev = nullptr;
}

namespace platform {

bool kernel_handlers_per_thread() {
    // The handler constructor that the dynamic linker gives every library.
    return kernel_takes_ours("_ZN21Standard_ErrorHandlerC1Ev", reinterpret_cast<const void*>(&kernel_handlers_per_thread));
}

}  // namespace platform

#else

namespace platform {

bool kernel_handlers_per_thread() { return false; }

}  // namespace platform

#endif
