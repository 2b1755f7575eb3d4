# Each library gets an include root of its own in the build tree, holding
# links to exactly the folders and headers it offers, named by their project
# path ("engine/Engine.h"). A target sees the roots of the libraries it links
# and nothing else of the tree, so a logic target that names a backend header
# such as "platform/x11/XcbDesktop.h" does not compile.
function(vx_offer_headers target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(path IN LISTS ARGN)
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
