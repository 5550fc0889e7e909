# Deployment settings of the application: the hosts of the server profiles, the reserved user names of the
# profile switch and the key of the string cipher. Each is a cache variable whose value is compiled in as the
# default; an environment variable of the same name overrides it when the program runs.

set(TOLVAREK_PRODUCT_HOST "127.0.0.1" CACHE STRING "Host of the product server (metadata and avatars)")
set(TOLVAREK_SIBLING_HOST "127.0.0.1" CACHE STRING "Host of the sibling edition's server")
set(TOLVAREK_PRODUCT_TEST_HOST "127.0.0.1" CACHE STRING "Test host of the product")
set(TOLVAREK_SIBLING_TEST_HOST "127.0.0.1" CACHE STRING "Test host of the sibling edition")
set(TOLVAREK_LOCAL_META_HOST "127.0.0.1" CACHE STRING "Host of the local profile's metadata")
set(TOLVAREK_SWITCH_TEST_NAME "/sw/test" CACHE STRING "Registration name that switches to the test profile")
set(TOLVAREK_SWITCH_PRODUCT_NAME "/sw/product" CACHE STRING
    "Registration name that switches to the product profile")
set(TOLVAREK_SWITCH_LOCAL_NAME "/sw/local" CACHE STRING "Registration name that switches to the local profile")

# The key of the string cipher: 10 ASCII digits. A build tree that is not given one draws its own once and
# keeps it in the cache.
if(NOT DEFINED CACHE{TOLVAREK_STRING_KEY})
  string(RANDOM LENGTH 10 ALPHABET 0123456789 generated_key)
  set(TOLVAREK_STRING_KEY "${generated_key}" CACHE STRING "Key of the string cipher (10 ASCII digits)")
  mark_as_advanced(TOLVAREK_STRING_KEY)
endif()

foreach(setting TOLVAREK_PRODUCT_HOST TOLVAREK_SIBLING_HOST TOLVAREK_PRODUCT_TEST_HOST TOLVAREK_SIBLING_TEST_HOST
        TOLVAREK_LOCAL_META_HOST)
  if(NOT "${${setting}}" MATCHES "^[A-Za-z0-9.:-]+$")
    message(FATAL_ERROR "${setting} must be a host name or address, optionally with a port")
  endif()
endforeach()
foreach(setting TOLVAREK_SWITCH_TEST_NAME TOLVAREK_SWITCH_PRODUCT_NAME TOLVAREK_SWITCH_LOCAL_NAME)
  if(NOT "${${setting}}" MATCHES "^[A-Za-z0-9/_.-]+$")
    message(FATAL_ERROR "${setting} may hold letters, digits and / _ . - only")
  endif()
endforeach()
if(NOT "${TOLVAREK_STRING_KEY}" MATCHES "^[0-9]+$")
  message(FATAL_ERROR "TOLVAREK_STRING_KEY must be ASCII digits")
endif()

set(DEPLOYMENT_GENERATED_DIR "${CMAKE_CURRENT_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/DeploymentDefaults.h.in"
               "${DEPLOYMENT_GENERATED_DIR}/6_state/DeploymentDefaults.h" @ONLY)
target_include_directories(state PRIVATE "${DEPLOYMENT_GENERATED_DIR}")
