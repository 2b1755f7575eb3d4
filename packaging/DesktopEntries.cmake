# Run at install time (install(SCRIPT)): writes the menu and autostart
# entries naming the program by its full path under the prefix, escaped as
# the freedesktop.org desktop entry format asks, so that any prefix gives entries that
# start the program: blanks, quotes, "$", "`" and any other character but a
# line break, a tab or a "%" (see below).
# VANTORIX_ENTRY_SOURCE and VANTORIX_ENTRY_WORK name the folders of the
# entries' sources and of the written entries.

# A prefix holding a line break or a tab cannot be written in an Exec key.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/Quellar")
if(exec MATCHES "[\n\r\t]")
  message(FATAL_ERROR "the prefix holds a control character: no desktop entry can start the "
                      "program there: ${CMAKE_INSTALL_PREFIX}")
endif()

# GLib looks for the program named by Exec before it expands "%%" there, and
# finds none: desktops built on it (GNOME, Xfce, ...) then start nothing.
if(exec MATCHES "%")
  message(WARNING "the prefix holds a '%': desktops built on GLib will not start the program "
                  "from its menu entry: ${CMAKE_INSTALL_PREFIX}")
endif()

# Exec: an argument with reserved characters is quoted, and inside the quotes
# a backslash, '"', '`' and '$' are escaped with a backslash; a literal '%' is
# written '%%'; then the whole value is escaped as a string, a backslash
# becoming two.
set(quoted "${exec}")
string(REPLACE "\\" "\\\\" quoted "${quoted}")
string(REPLACE "\"" "\\\"" quoted "${quoted}")
string(REPLACE "`" "\\`" quoted "${quoted}")
string(REPLACE "$" "\\$" quoted "${quoted}")
set(quoted "\"${quoted}\"")
string(REPLACE "%" "%%" quoted "${quoted}")
string(REPLACE "\\" "\\\\" exec_value "${quoted}")
# TryExec is a plain string: only the backslash is escaped.
string(REPLACE "\\" "\\\\" try_value "${exec}")

foreach(entry vantorix.desktop vantorix-autostart.desktop)
  file(READ "${VANTORIX_ENTRY_SOURCE}/${entry}" text)
  string(REPLACE "\nExec=Quellar\n" "\nExec=${exec_value}\n" text "${text}")
  string(REPLACE "\nTryExec=Quellar\n" "\nTryExec=${try_value}\n" text "${text}")
  file(MAKE_DIRECTORY "${VANTORIX_ENTRY_WORK}")
  file(WRITE "${VANTORIX_ENTRY_WORK}/${entry}" "${text}")
endforeach()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${VANTORIX_ENTRY_WORK}/vantorix.desktop")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/vantorix/autostart" TYPE FILE
     RENAME vantorix.desktop FILES "${VANTORIX_ENTRY_WORK}/vantorix-autostart.desktop")
