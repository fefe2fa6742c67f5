# Dear ImGui 1.86, compiled from Debian's source package (unpacked by scripts/setup.sh, never committed).
add_library(imgui STATIC
  ${IMGUI_DIR}/imgui.cpp
  ${IMGUI_DIR}/imgui_draw.cpp
  ${IMGUI_DIR}/imgui_widgets.cpp
  ${IMGUI_DIR}/imgui_tables.cpp
  ${IMGUI_DIR}/imgui_demo.cpp
  ${IMGUI_DIR}/misc/cpp/imgui_stdlib.cpp)
target_include_directories(imgui SYSTEM PUBLIC ${IMGUI_DIR} ${IMGUI_DIR}/misc/cpp ${IMGUI_DIR}/backends)
# GCC 12 reports a false-positive stringop-overflow in imgui_draw.cpp.
target_compile_options(imgui PRIVATE -w)
if(GRIPWISE_PLATFORM STREQUAL "sim")
  # Item hooks let tests and scenarios find a widget's rectangle by its label.
  target_compile_definitions(imgui PUBLIC IMGUI_ENABLE_TEST_ENGINE)
endif()
