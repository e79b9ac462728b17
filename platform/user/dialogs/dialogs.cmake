# Sources of the dialog keyboard, mnemonics and message boxes.
set(USER_DIALOG_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/mnemonic.cpp
    ${CMAKE_CURRENT_LIST_DIR}/msgbox_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/msgbox.cpp)
