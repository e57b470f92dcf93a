file(REMOVE_RECURSE
  "libzolv_host.a"
)
