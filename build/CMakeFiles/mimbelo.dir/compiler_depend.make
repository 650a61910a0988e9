# Empty compiler generated dependencies file for mimbelo.
# This may be replaced when dependencies are built.
