# Read by cpack before it packs: the file times in the package are the last commit's.
if(CPACK_RK2_SOURCE_DATE_EPOCH AND NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_RK2_SOURCE_DATE_EPOCH}")
endif()
