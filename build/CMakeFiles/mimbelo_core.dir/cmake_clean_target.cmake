file(REMOVE_RECURSE
  "libmimbelo_core.a"
)
