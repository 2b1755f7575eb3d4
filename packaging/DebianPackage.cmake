# The Debian package, built by CPack from the install rules (scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantorix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vantorix developers")
set(CPACK_PACKAGE_CONTACT "Vantorix developers <dev@vantorix.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shoots down unwanted pop-up windows of the web browser")
# The summary is the synopsis line; CPack indents the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vantorix is a resident utility of the X11 desktop that lives in the system
tray. Once a second it looks at the windows of the web browser: a window on
its kill list is closed at once, and a new window of pop-up size gets a small
countdown marker that closes it when the count runs out, or spares it on a
right click. What it learns is kept in two list files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vantorix.org/")
# The libraries the program and its tray control link, as dpkg-shlibdeps
# finds them; Qt's xcb and sound plugins come with those libraries' packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
