# Menus: the handle table, the resource script, layout, drawing and the menu loop.
# MENU_MODEL_SOURCES need nothing but the standard library, so unit tests can build them alone.
set(MENU_MODEL_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/menu_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_api.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_label.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_script.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_build.cpp)
set(MENU_SOURCES
    ${MENU_MODEL_SOURCES}
    ${CMAKE_CURRENT_LIST_DIR}/menu_resource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_popup_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_system.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_loop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_loop_input.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_bar.cpp)
