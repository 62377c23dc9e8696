// Stands before Qt's own header of the same name on the include path of the
// core targets: logic code must not reach QtWidgets.
#error "a core target includes a QtWidgets header; windows and painting belong in the ui target"
