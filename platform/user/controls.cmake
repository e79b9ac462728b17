# Sources of the standard controls, message boxes, dialog keyboard and clipboard.
set(USER_CONTROL_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/controls_registry.cpp)
