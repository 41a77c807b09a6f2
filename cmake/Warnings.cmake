# Applied to every target of the project; third-party code is not compiled here.
add_compile_options(-Wall -Wextra -Wpedantic)
if(K2260_WERROR)
  add_compile_options(-Werror)
endif()
