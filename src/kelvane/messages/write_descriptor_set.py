"""Writes the CP-SAT message schema carried by the installed ortools wheel as
a FileDescriptorSet, so that the system's protoc can generate C++ classes for
exactly the messages the solver host speaks.

Usage: python write_descriptor_set.py OUTPUT

The wheel's generated Python modules embed each .proto file as a serialized
FileDescriptorProto. The wheel is built with a newer protobuf than the
system's protoc, so the descriptors are checked here for what that protoc
cannot read: edition-based files are refused with an explanation, and the
edition-only `features` options, which are meaningless for proto2 and proto3
files, are cleared so that they cannot leak into the generated code as
unknown options.
"""

import sys

from google.protobuf import descriptor_pb2
from ortools.sat import cp_model_pb2, sat_parameters_pb2

SCHEMA_MODULES = (cp_model_pb2, sat_parameters_pb2)
CLASSIC_SYNTAXES = ("", "proto2", "proto3")


def clear_features(message):
    """Clears every `features` field found in the options below `message`."""
    for field, value in message.ListFields():
        if field.name == "features" and field.message_type is not None:
            message.ClearField("features")
        elif field.message_type is None:
            continue
        elif field.is_repeated:
            for item in value:
                clear_features(item)
        else:
            clear_features(value)


def file_proto(file_descriptor):
    proto = descriptor_pb2.FileDescriptorProto.FromString(file_descriptor.serialized_pb)
    if proto.syntax not in CLASSIC_SYNTAXES:
        sys.exit(
            f"{proto.name}: syntax {proto.syntax!r} (edition {proto.edition}) cannot be "
            "compiled by protoc 3.21; the pinned ortools wheel is expected to ship "
            "proto2/proto3 descriptors"
        )
    proto.ClearField("edition")
    clear_features(proto)
    return proto


def with_dependencies(file_descriptor, seen, ordered):
    """Appends the file after everything it imports, each file once."""
    if file_descriptor.name in seen:
        return
    seen.add(file_descriptor.name)
    for dependency in file_descriptor.dependencies:
        with_dependencies(dependency, seen, ordered)
    ordered.append(file_proto(file_descriptor))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: write_descriptor_set.py OUTPUT")
    descriptor_set = descriptor_pb2.FileDescriptorSet()
    seen, ordered = set(), []
    for module in SCHEMA_MODULES:
        with_dependencies(module.DESCRIPTOR, seen, ordered)
    descriptor_set.file.extend(ordered)
    with open(sys.argv[1], "wb") as out:
        out.write(descriptor_set.SerializeToString())


if __name__ == "__main__":
    main()
