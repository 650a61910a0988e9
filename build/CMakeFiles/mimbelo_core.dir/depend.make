# Empty dependencies file for mimbelo_core.
# This may be replaced when dependencies are built.
