# Sources of the standard controls: buttons, statics, edits, list and combo boxes, scroll bars
# and the directory lists.
set(USER_CONTROL_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/controls_registry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/control_common.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_items.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/static.cpp
    ${CMAKE_CURRENT_LIST_DIR}/button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/listbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/combobox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dir_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scrollbar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scroll_track.cpp)
