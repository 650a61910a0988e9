# Empty custom commands generated dependencies file for mimbelo_resources_other_files.
# This may be replaced when dependencies are built.
