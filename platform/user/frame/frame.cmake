# Sources of the non-client area: the frame's drawing, hit testing and tracking, and the 3-D
# drawing the controls share.
set(USER_FRAME_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/nonclient.cpp
    ${CMAKE_CURRENT_LIST_DIR}/nc_draw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/caption_pictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/nc_track.cpp
    ${CMAKE_CURRENT_LIST_DIR}/draw3d.cpp)
