if(K2260_SANITIZE)
  set(k2260_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=undefined
                       -fno-omit-frame-pointer)
  add_compile_options(${k2260_sanitizers})
  add_link_options(${k2260_sanitizers})
endif()
