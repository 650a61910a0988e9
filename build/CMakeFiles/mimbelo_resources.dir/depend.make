# Empty dependencies file for mimbelo_resources.
# This may be replaced when dependencies are built.
