# Empty dependencies file for zolv_host.
# This may be replaced when dependencies are built.
