# Read by cpack for each generator it runs: the Debian package is installed
# under /usr; the archives hold the same tree under their top folder.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
