# The desktop save store. It is its own library so that only desktop targets
# link SQLite; the browser build keeps progress elsewhere and never sees it.
find_package(SQLite3 REQUIRED)

add_library(bearsim_sqlite_store STATIC
  ${CMAKE_CURRENT_LIST_DIR}/sqlite_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sqlite_store_damage.cpp)
# SQLite is public because the store's tests build damaged databases with its C
# API; sqlite_store.h itself only names opaque handles.
target_link_libraries(bearsim_sqlite_store
  PUBLIC bearsim_engine SQLite::SQLite3
  PRIVATE bearsim_warnings)
