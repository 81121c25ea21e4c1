# hoverrace.html, .js, .wasm and .data in the build folder: the game as a page. The page fills the
# browser window; the data file preloads the game's content and its fonts into the page's memory.
set_target_properties(hoverrace PROPERTIES SUFFIX ".html")
set(web_fonts
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf)
set(web_preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/data@/content/data")
foreach(font ${web_fonts})
  if(EXISTS ${font})
    list(APPEND web_preload "SHELL:--preload-file ${font}@${font}")
  endif()
endforeach()
target_link_options(hoverrace PRIVATE
  ${web_preload}
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/frame_loop.js"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=FS,ENV,IDBFS,addRunDependency,removeRunDependency
  # The HTML minifier of this emscripten crashes at -O1 and above.
  -sMINIFY_HTML=0)
set_property(TARGET hoverrace APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/frame_loop.js)
# A change to the content files must rebuild the data file.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/data/*)
set_property(TARGET hoverrace APPEND PROPERTY LINK_DEPENDS ${web_content})
# The page's own script sits beside it.
configure_file(${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_BINARY_DIR}/page.js COPYONLY)
