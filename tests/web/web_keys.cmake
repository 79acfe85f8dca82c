# The check of WEB_KEYS alone, as the page-making functions make it: prints
# what the page's data-keys attribute holds, or stops as the configure
# step would. cmake -DKEYS=<WEB_KEYS> -P web_keys.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/VukWeb.cmake)
vuk__web_keys(keys vuk_add_web_program "${KEYS}")
message("keys: ${keys}")
