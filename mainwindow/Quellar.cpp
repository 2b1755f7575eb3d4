#include "mainwindow/Quellar.h"

#include "mainwindow/BindHandlers.h"

namespace vantorix {

Quellar::Quellar(Services services) : Engine(services) {
  bindMainWindow(*this);
}

}  // namespace vantorix
