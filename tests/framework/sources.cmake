set(TARN_FRAMEWORK_TEST_SOURCES
    framework/TargetCheckTest.cpp
    framework/attributes/BaseAttributeTest.cpp
    framework/events/FrameworkEventsTest.cpp
    framework/helpers/EnumExtensionsTest.cpp
    framework/helpers/ListExtensionsTest.cpp
    framework/helpers/ObjectExtensionTest.cpp
)
