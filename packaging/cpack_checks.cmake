# Read by cpack before it packages: a package without a version (the
# version of project() in CMakeLists.txt, or cpack -R) is refused.
if(NOT CPACK_PACKAGE_VERSION MATCHES "^[0-9][A-Za-z0-9.+~]*$")
  message(FATAL_ERROR "The package has no usable version (\"${CPACK_PACKAGE_VERSION}\"): "
                      "give project(dumarix VERSION ...) in CMakeLists.txt.")
endif()
