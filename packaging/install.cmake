# Installing: the program in bin, its two libraries in a folder of their own under lib (the
# program finds them by its run path, so nothing else on the system sees them), the sound
# and the help file in the program's data folder, and what a desktop needs to offer it in
# its menus: a desktop entry and the icon in the hicolor theme.
set(VELLORY_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/vellory30)
set(VELLORY_DATADIR ${CMAKE_INSTALL_DATADIR}/vellory30)

file(RELATIVE_PATH vellory_lib_from_bin
    ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/vellory30)
set_target_properties(vellory30 PROPERTIES INSTALL_RPATH "$ORIGIN/${vellory_lib_from_bin}")
set_target_properties(filedeck3 platform PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS vellory30 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS filedeck3 platform LIBRARY DESTINATION ${VELLORY_PRIVATE_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/examples/ding.wav ${PROJECT_SOURCE_DIR}/examples/VELLORY.HLP
    DESTINATION ${VELLORY_DATADIR})

# The icon, drawn once as ICON_1, enlarged for the theme's larger sizes.
set(vellory_icon_xpm ${PROJECT_SOURCE_DIR}/app/resources/icon_1.xpm)
set(vellory_icons)
foreach(factor 1 2 4)
    math(EXPR side "32 * ${factor}")
    set(png ${CMAKE_BINARY_DIR}/packaging/icons/${side}x${side}/vellory30.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${side}x${side}
        COMMAND xpm_to_png ${vellory_icon_xpm} ${png} ${factor}
        DEPENDS xpm_to_png ${vellory_icon_xpm}
        COMMENT "Icon ${side}x${side} from ICON_1")
    list(APPEND vellory_icons ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${side}x${side}/apps)
endforeach()
add_custom_target(vellory_icons ALL DEPENDS ${vellory_icons})

# The desktop entry names the program where it is installed, also when the prefix is given
# only at install time (cmake --install --prefix); DESTDIR stays out of it.
set(vellory_desktop ${CMAKE_BINARY_DIR}/packaging/vellory30.desktop)
install(CODE "
    set(VELLORY_EXEC_PATH \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vellory30\")
    set(VELLORY_EXEC \"\${VELLORY_EXEC_PATH}\")
    if(VELLORY_EXEC MATCHES \" \")
        set(VELLORY_EXEC \"\\\"\${VELLORY_EXEC}\\\"\")
    endif()
    configure_file(\"${CMAKE_CURRENT_LIST_DIR}/vellory30.desktop.in\" \"${vellory_desktop}\" @ONLY)
")
install(FILES ${vellory_desktop} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
