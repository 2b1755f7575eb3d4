#pragma once

// What keeps the library loaded: live objects and class-factory references
// (counted by their owners), and the locks a host takes.
namespace kestrine::ServerLock {

void objectCreated();
void objectDestroyed();
void lock();
void unlock();
// No object, no lock.
bool free();

}  // namespace kestrine::ServerLock
