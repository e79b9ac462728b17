# Sources of the standard controls, message boxes, dialog keyboard and clipboard.
set(USER_CONTROL_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/controls_registry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/control_common.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/list_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mnemonic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/msgbox_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/static.cpp
    ${CMAKE_CURRENT_LIST_DIR}/button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/listbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/combobox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dir_list.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/msgbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clipboard_text.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clipboard.cpp)
